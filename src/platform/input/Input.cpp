/*
 * Turns events queued between frames into one stable snapshot per frame. frameBegin replays keys
 * and pointers in arrival order, empties the queues and rebuilds the per-frame values, while held
 * keys and the pointer press carry over.
 */
#include "platform/input/Input.h"

namespace engine {

void Input::queueKeyDown(KeyCode key) { queuedKeys_.push_back({key, true}); }
void Input::queueKeyUp(KeyCode key) { queuedKeys_.push_back({key, false}); }

void Input::queuePointer(PointerPhase phase, glm::vec2 position, int pointerId, bool finger) {
    queuedPointer_.push_back({phase, position, pointerId, finger});
}

bool Input::keyDown(KeyCode key) const { return down_.test(static_cast<std::size_t>(key)); }
bool Input::keyHeld(KeyCode key) const { return held_.test(static_cast<std::size_t>(key)); }

void Input::frameBegin(World&) {
    down_.reset();
    for (const auto& e : queuedKeys_) {
        const auto i = static_cast<std::size_t>(e.key);
        if (e.down) {
            // A repeated down for a held key is not a new press. Down then up within one frame
            // leaves down_ set and held_ clear, so a quick tap still registers.
            if (!held_.test(i)) down_.set(i);
            held_.set(i);
        } else {
            held_.reset(i);
        }
    }
    queuedKeys_.clear();

    look_ = queuedLook_;
    queuedLook_ = {0.0f, 0.0f};

    framePointer_ = std::move(queuedPointer_);
    // A moved-from vector has unspecified contents, so it is cleared before reuse.
    queuedPointer_.clear();
    drag_ = {0.0f, 0.0f};
    for (const auto& p : framePointer_) {
        if (p.pointerId != 0) continue;
        // Must run before the position is overwritten. Down at x 10, Move to 15, Up at 18 adds 5
        // and 3, giving 8.
        if (pointerPressed_ && p.phase != PointerPhase::Down) drag_ += p.position - pointerPosition_;
        pointerPosition_ = p.position;
        if (p.phase == PointerPhase::Down) pointerPressed_ = true;
        if (p.phase == PointerPhase::Up || p.phase == PointerPhase::Cancel) pointerPressed_ = false;
    }
}

}  // namespace engine
