/*
 * Pairs each release with an earlier press through held_, whether pointer-up or disabling ends it.
 */
#include "platform/ui/PressEvents.h"

namespace engine {

void PressEvents::onPointerDown(const PointerEvent&) {
    held_ = true;
    onPress.invoke();
}

void PressEvents::onPointerUp(const PointerEvent&) {
    if (!held_) return;
    // Cleared first, so an action that disables this component does not release twice.
    held_ = false;
    onRelease.invoke();
}

void PressEvents::onDisable() {
    if (!held_) return;
    held_ = false;
    onRelease.invoke();
}

}  // namespace engine
