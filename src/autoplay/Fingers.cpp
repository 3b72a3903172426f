/*
 * Turns the bot's wishes into queued pointer and look events. Every press goes through touchable,
 * which looks the control up afresh, so hiding or covering it takes effect at once. The stick and
 * fire button carry state from call to call: a Down is queued once, the finger's position is
 * remembered, and the matching Up goes out at that position. Taps and look motion leave no state
 * behind.
 */
#include "autoplay/Fingers.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/KitTouchWidgets.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

#include <glm/geometric.hpp>

using namespace engine;

namespace autoplay {

SceneNode* Fingers::touchable(std::string_view path) const {
    SceneNode* node = world_.findByPath(path);
    if (!node || !node->activeInHierarchy()) return nullptr;
    auto* rect = node->getComponent<UiRect>();
    if (!rect) return nullptr;
    // What the hit test finds at the centre must belong to this control; another widget lying over
    // it makes the control untouchable.
    SceneNode* receiver = ui_.hitTest(world_, rect->centre());
    return receiver && receiver->isDescendantOf(*node) ? node : nullptr;
}

bool Fingers::canTouch(std::string_view path) const { return touchable(path) != nullptr; }

bool Fingers::steer(glm::vec2 push) {
    Input& input = world_.input();
    // Only pushes that are too long are shortened: (1, 1) becomes about (0.71, 0.71), while (0.5,
    // 0) stays a half push.
    if (glm::length(push) > 1.0f) push = glm::normalize(push);
    SceneNode* stick = touchable(kStickPath);
    if (!stick) {
        // Hidden under the finger: the widget let go itself; the finger leaves the glass.
        if (stickHeld_) input.queuePointer(PointerPhase::Up, stickAt_, kStickFinger);
        stickHeld_ = false;
        return false;
    }
    // Letting go still returns true, because the result tells whether the stick can be touched,
    // not whether it is held.
    if (push == glm::vec2(0.0f)) {
        if (stickHeld_) input.queuePointer(PointerPhase::Up, stickAt_, kStickFinger);
        stickHeld_ = false;
        return true;
    }
    const glm::vec2 centre = stick->getComponent<UiRect>()->centre();
    const auto* widget = stick->getComponent<KitJoystick>();
    const float travel = widget ? widget->radius : 0.0f;
    if (!stickHeld_) {
        // The finger lands on the centre first and the Move below follows in the same call, so the
        // drag starts from the stick's rest position.
        input.queuePointer(PointerPhase::Down, centre, kStickFinger);
        stickHeld_ = true;
        stickAt_ = centre;
    }
    const glm::vec2 to = centre + push * travel;
    // With a radius of 60, a push of (0.5, 0) puts the finger 30 pixels right of the centre. An
    // unchanged push queues nothing.
    if (to != stickAt_) input.queuePointer(PointerPhase::Move, to, kStickFinger);
    stickAt_ = to;
    return true;
}

void Fingers::holdFire(bool held) {
    // Called with the same wish again, this does nothing, so a long burst is one Down and one Up.
    if (held == fireHeld_) return;
    Input& input = world_.input();
    if (!held) {
        // Lifting does not ask whether the button is touchable, so the finger comes up even when
        // the button has been hidden meanwhile.
        input.queuePointer(PointerPhase::Up, fireAt_, kFireFinger);
        fireHeld_ = false;
        return;
    }
    SceneNode* fire = touchable(kFirePath);
    // fireHeld_ stays false here, so the next call with held set tries the press again.
    if (!fire) return;
    fireAt_ = fire->getComponent<UiRect>()->centre();
    input.queuePointer(PointerPhase::Down, fireAt_, kFireFinger);
    fireHeld_ = true;
}

bool Fingers::tap(std::string_view path) {
    SceneNode* node = touchable(path);
    if (!node) return false;
    const glm::vec2 at = node->getComponent<UiRect>()->centre();
    world_.input().queuePointer(PointerPhase::Down, at, kTapFinger);
    world_.input().queuePointer(PointerPhase::Up, at, kTapFinger);
    return true;
}

void Fingers::look(glm::vec2 pixels) {
    if (pixels != glm::vec2(0.0f)) world_.input().queueLook(pixels);
}

}  // namespace autoplay
