#pragma once
// CarSpecial: the car of the car mission. The mission's "Action" message
// unlocks its door: from then on the player getting in (the door trigger)
// completes the mission.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

class CarSpecial : public engine::Copyable<CarSpecial> {
public:
    engine::Ref<engine::Collider> door{"door"};  // a trigger, authored disabled
    bool unlocked = false;

    void awake() override;
};
