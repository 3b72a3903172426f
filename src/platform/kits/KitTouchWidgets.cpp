/*
 * Turns touches on the level HUD into the shared values in KitInputSettings. The stick writes its
 * vector as pointer events arrive, while the look area sums drags and publishes them once per
 * update. Both zero their value when disabled, so no stale input keeps steering.
 */
#include "platform/kits/KitTouchWidgets.h"

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/KitInput.h"

#include <glm/geometric.hpp>

namespace engine {

void KitJoystick::aimAt(glm::vec2 screenPoint) {
    const glm::vec3 centre = node().position();
    // The first matrix column's length is the node's horizontal scale. Radius 80 at scale 1.5
    // reaches 120, so a pointer 60 to the right gives (0.5, 0).
    const float reach = radius * glm::length(glm::vec3(node().localToWorld()[0]));
    if (!(reach > 0.0f)) return;  // a stick shrunk to nothing has no direction
    glm::vec2 v = (screenPoint - glm::vec2(centre.x, centre.y)) / reach;
    if (glm::length(v) > 1.0f) v = glm::normalize(v);
    KitInputSettings::joystickInputVector = v;
    if (knob) knob->setPosition(centre + glm::vec3(v * reach, 0.0f));
}

void KitJoystick::release() {
    KitInputSettings::joystickInputVector = glm::vec2(0.0f);
    if (knob) knob->setPosition(node().position());
}

void KitJoystick::onPointerDown(const PointerEvent& e) { aimAt(e.position); }
void KitJoystick::onDrag(const PointerEvent& e) { aimAt(e.position); }
void KitJoystick::onPointerUp(const PointerEvent&) { release(); }
void KitJoystick::onDisable() { release(); }

void KitTouchLook::onDrag(const PointerEvent& e) { dragged_ += e.delta; }

void KitTouchLook::update() {
    KitInputSettings::touchPanelLook = dragged_ + world().input().lookDelta();
    // Clearing after publishing keeps a drag from being counted again next frame.
    dragged_ = glm::vec2(0.0f);
}

void KitTouchLook::onDisable() {
    dragged_ = glm::vec2(0.0f);
    KitInputSettings::touchPanelLook = glm::vec2(0.0f);
}

}  // namespace engine
