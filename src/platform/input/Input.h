#pragma once
// Input: the keyboard and the pointers as the game sees them in one frame.
//
// Front ends (the desktop window, the scripted runner, tests) queue raw
// events at any time; the frame loop delivers them at step 1 of the next
// frame. "Down this frame" is true for exactly the frame in which the event
// was delivered. Pointer 0 is the primary pointer (the mouse, the first touch).
// The UI system reads the delivered pointer events to make clicks and drags.
// Cancel ends a press without a release (the app left the screen): what the
// press held lets go, and nothing is clicked.

#include "platform/core/EngineSystem.h"
#include "platform/input/KeyCode.h"

#include <glm/vec2.hpp>

#include <bitset>
#include <vector>

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerInput {
    PointerPhase phase;
    glm::vec2 position;  // screen pixels, origin bottom-left
    int pointerId = 0;
    bool finger = false;  // a finger on a touch screen, not the mouse
};

class Input : public EngineSystem {
public:
    // ---- front ends ----
    void queueKeyDown(KeyCode key);
    void queueKeyUp(KeyCode key);
    void queuePointer(PointerPhase phase, glm::vec2 position, int pointerId = 0, bool finger = false);
    // Relative view motion (the desktop mouse turning the view), reference pixels, y up.
    void queueLook(glm::vec2 delta) { queuedLook_ += delta; }

    // ---- game code ----
    bool keyDown(KeyCode key) const;  // went down this frame
    bool keyHeld(KeyCode key) const;
    glm::vec2 pointerPosition() const { return pointerPosition_; }  // primary pointer
    bool pointerPressed() const { return pointerPressed_; }
    glm::vec2 lookDelta() const { return look_; }  // view motion delivered this frame
    // How far the held primary pointer moved this frame, screen pixels (0 when not dragging).
    glm::vec2 dragDelta() const { return drag_; }

    // ---- the UI system: this frame's pointer events, in order ----
    const std::vector<PointerInput>& pointerEvents() const { return framePointer_; }

    void frameBegin(World&) override;

private:
    struct KeyEvent {
        KeyCode key;
        bool down;
    };
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

    std::vector<KeyEvent> queuedKeys_;
    std::vector<PointerInput> queuedPointer_;
    std::vector<PointerInput> framePointer_;
    std::bitset<kKeys> down_;
    std::bitset<kKeys> held_;
    glm::vec2 pointerPosition_{0.0f};
    bool pointerPressed_ = false;
    glm::vec2 queuedLook_{0.0f};
    glm::vec2 look_{0.0f};
    glm::vec2 drag_{0.0f};
};

}  // namespace engine
