#pragma once
// The kit's two touch widgets. Both sit on UiRect nodes of the level HUD.
//
// KitJoystick (the movement stick): while a press that began on it is held,
// joystickInputVector is the pointer's offset from the stick's centre
// divided by `radius` (at the stick's own scale: a stick drawn larger
// travels as much farther), no longer than 1; on release it is zero. Its
// `knob`, when set, follows the finger that far from the centre and goes
// back to it on release.
// KitTouchLook (the look area): every frame touchPanelLook is set to the
// drag motion it received since the previous frame plus the input's
// relative view motion (the desktop mouse), in reference pixels.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

#include <glm/vec2.hpp>

namespace engine {

class KitJoystick : public Copyable<KitJoystick> {
public:
    float radius = 80.0f;  // reference pixels of travel for a full push, at scale 1
    Ref<SceneNode> knob;   // optional

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override;

private:
    void aimAt(glm::vec2 screenPoint);
    void release();
};

class KitTouchLook : public Copyable<KitTouchLook> {
public:
    void onDrag(const PointerEvent& e) override;
    void update() override;
    void onDisable() override;

private:
    glm::vec2 dragged_{0.0f};
};

}  // namespace engine
