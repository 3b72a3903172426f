#pragma once
// HandedSide: a piece of the level HUD that stands beside the thumb controls
// without being one of the eleven the player places (the health button and
// its count, the grenade count). In the left-handed layout the controls
// change sides, and so must it, or the mirrored crouch button would sit on
// the health button. Every frame it reads the preset ("leftHanded" = 1) and,
// when that differs from the side it stands on, moves its node to the
// mirror of where it is (left and right swapped on the screen; an anchored
// piece takes the other edge).

#include "platform/core/Component.h"

#include <optional>

class HandedSide : public engine::Copyable<HandedSide> {
public:
    void start() override { follow(); }
    void update() override { follow(); }

private:
    void follow();
    std::optional<bool> leftSide_;  // unknown until the first look: the scene put it on the right
};
