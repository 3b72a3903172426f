#pragma once
// IK: pins an animated character's left hand to a target node during the
// animator's IK pass (onAnimatorIK), or lets the animation have it.
//   no animator         nothing
//   ikActive false      left-hand position and rotation weights 0, look-at weight 0
//   target set          both weights 1, goal at the target's world pose
//   no target           nothing is written

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

class IK : public engine::Copyable<IK> {
public:
    bool ikActive = false;
    engine::Ref<engine::SceneNode> leftHandObj;

    void start() override;  // animator = the Animator on the own node
    void onAnimatorIK(int layer) override;

protected:
    engine::Ref<engine::Animator> animator;
};
