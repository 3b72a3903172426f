#pragma once
// What the desktop window reports, already in the game's terms: positions in
// window pixels with the origin bottom-left, keys as KeyCode.

#include "platform/input/KeyCode.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {

enum class MouseButton { Left, Right, Other };

struct WindowEvent {
    enum class Kind { Quit, FocusLost, Resized, MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, Text };

    Kind kind = Kind::Quit;
    glm::vec2 position{0.0f};  // window pixels, origin bottom-left (mouse events)
    glm::vec2 motion{0.0f};    // relative mouse motion in window pixels, y up (MouseMove)
    MouseButton button = MouseButton::Other;
    KeyCode key = KeyCode::None;  // KeyDown/KeyUp; None for keys the game does not know
    bool repeat = false;          // a key held down and auto-repeating
    std::string text;             // Text: UTF-8 typed characters
};

}  // namespace engine
