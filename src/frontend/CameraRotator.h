#pragma once
// CameraRotator: turns its node about the vertical axis, on its own at
// speedRotator degrees per second, or, while the player drags across the
// screen, to the angle the drags add up to (the touch axis "Mouse X").
//
// A drag sets the rotation from `yaw` alone, so a node that turned on its
// own jumps back to the angle of the last drag; `yaw` also picks up the
// node's x tilt times the frame time, as the turntable always has.

#include "platform/core/Component.h"
#include "platform/runtime/ComponentLinks.h"

class CameraRotator : public engine::Component {
public:
    static const engine::Linkable<CameraRotator> links;
    float speedRotator = 0.0f;  // degrees per second
    float speedTouch = 2.0f;    // degrees per unit of the touch axis
    float yaw = 0.0f;           // degrees

    void update() override;
};
