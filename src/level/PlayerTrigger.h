#pragma once
// PlayerTrigger: a trigger volume that runs its action when the player
// (the node tagged "Player") enters it; once, unless `repeat`. Level content
// binds the action: a mission's goal, a tutorial step, the car's door.

#include "platform/core/Component.h"

#include <functional>

class PlayerTrigger : public engine::Copyable<PlayerTrigger> {
public:
    static constexpr std::string_view kPlayerTag = "Player";

    std::function<void()> onPlayerEnter;
    bool repeat = false;
    bool fired = false;

    void onTriggerEnter(engine::Collider& other) override;
};
