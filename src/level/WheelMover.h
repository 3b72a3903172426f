#pragma once
// WheelMover: spins its node about the chosen local axes. The step is
// degrees per frame, not per second, so the speed follows the frame rate.

#include "platform/core/Component.h"

class WheelMover : public engine::Copyable<WheelMover> {
public:
    float turnSpeed = 10.0f;  // degrees per frame
    bool X = false;
    bool Y = false;
    bool Z = false;
    float direction = 1.0f;  // -1 spins backwards

    void update() override;
};
