#pragma once
// TextFocus: typed characters go to the input field the last press landed on
// (a press anywhere else takes the focus away), as on a phone's keyboard.

#include "platform/core/Ref.h"
#include "platform/ui/InputField.h"

#include <glm/vec2.hpp>

namespace engine {
class Engine;
}

namespace app {

class TextFocus {
public:
    // A press of the primary pointer at reference pixels, before the frame that delivers it.
    void pressed(engine::Engine& engine, glm::vec2 at);
    // The field that took the change, or null when none has the focus.
    engine::InputField* type(const std::string& characters);
    engine::InputField* backspace();

private:
    engine::InputField* field() const;
    engine::Ref<engine::InputField> focus_;
};

}  // namespace app
