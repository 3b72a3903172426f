#pragma once
// What the desktop window reports, already in the game's terms: positions in
// window pixels with the origin bottom-left, keys as KeyCode.
//
// The app's life: Background when the system takes the screen away (a
// phone's home button, the window minimised), Foreground when it gives it
// back; FocusLost/FocusGained are the desktop's focus, which the front end
// weighs itself; LowMemory when the system asks for memory back.

#include "platform/input/KeyCode.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

namespace engine {

enum class MouseButton { Left, Right, Other };

struct WindowEvent {
    enum class Kind {
        Quit,
        FocusLost,
        FocusGained,
        Background,
        Foreground,
        LowMemory,
        Resized,
        MouseDown,
        MouseUp,
        MouseMove,
        FingerDown,
        FingerMove,
        FingerUp,
        KeyDown,
        KeyUp,
        Text
    };

    Kind kind = Kind::Quit;
    glm::vec2 position{0.0f};  // window pixels, origin bottom-left (mouse and finger events)
    glm::vec2 motion{0.0f};    // relative mouse motion in window pixels, y up (MouseMove)
    MouseButton button = MouseButton::Other;
    // Finger events: which finger of which touch device; a finger keeps its
    // number from down to up, and numbers come back after an up.
    std::int64_t touchDevice = 0;
    std::int64_t finger = 0;
    KeyCode key = KeyCode::None;  // KeyDown/KeyUp; None for keys the game does not know
    bool repeat = false;          // a key held down and auto-repeating
    std::string text;             // Text: UTF-8 typed characters
};

}  // namespace engine
