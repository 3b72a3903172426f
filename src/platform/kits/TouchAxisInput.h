#pragma once
// TouchAxisInput: the on-screen touch package's axes, read by name.
//
// "Mouse X" and "Mouse Y" follow the primary pointer while it is held: the
// pixels it moved this frame divided by kPixelsPerUnit, so a drag to the
// right reads positive and a still or lifted finger reads 0. Any other
// name reads 0.

#include <string_view>

namespace engine {

class Input;

class TouchAxisInput {
public:
    static constexpr float kPixelsPerUnit = 10.0f;

    static float GetAxis(const Input& input, std::string_view axisName);
};

}  // namespace engine
