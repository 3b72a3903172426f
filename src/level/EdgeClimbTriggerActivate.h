#pragma once
// EdgeClimbTriggerActivate: switches a climbing trigger on when anything
// enters this one, enemies included.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

class EdgeClimbTriggerActivate : public engine::Copyable<EdgeClimbTriggerActivate> {
public:
    engine::Ref<engine::BoxCollider> triggerToActivate{"triggerToActivate"};

    void onTriggerEnter(engine::Collider& other) override;
};
