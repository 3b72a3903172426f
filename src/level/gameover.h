#pragma once
// gameover: a death volume. The player entering it loses the level.

#include "platform/core/Component.h"

class gameover : public engine::Copyable<gameover> {
public:
    static constexpr std::string_view kPlayerTag = "Player";

    void onTriggerEnter(engine::Collider& other) override;
};
