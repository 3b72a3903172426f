/*
 * Answers each call from the frame's drag alone, matching the name exactly, letter case included,
 * and keeping no state.
 */
#include "platform/kits/TouchAxisInput.h"

#include "platform/input/Input.h"

namespace engine {

float TouchAxisInput::GetAxis(const Input& input, std::string_view axisName) {
    if (axisName == "Mouse X") return input.dragDelta().x / kPixelsPerUnit;
    if (axisName == "Mouse Y") return input.dragDelta().y / kPixelsPerUnit;
    return 0.0f;
}

}  // namespace engine
