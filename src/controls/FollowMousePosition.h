#pragma once
// FollowMousePosition: every frame its node goes to the primary pointer
// (screen pixels from the bottom-left, z = 0).

#include "platform/core/Component.h"

class FollowMousePosition : public engine::Copyable<FollowMousePosition> {
public:
    void update() override;
};
