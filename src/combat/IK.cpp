/*
 * Switches the left hand between its animation and a target's world pose, by setting the
 * animator's IK weights and goal on each IK pass.
 */
#include "combat/IK.h"

using namespace engine;

void IK::start() { animator = node().getComponent<Animator>(); }

void IK::onAnimatorIK(int) {
    Animator* a = animator.get();
    if (!a) return;
    if (!ikActive) {
        a->setIKPositionWeight(IKGoal::LeftHand, 0.0f);
        a->setIKRotationWeight(IKGoal::LeftHand, 0.0f);
        a->setLookAtWeight(0.0f);
        return;
    }
    SceneNode* target = leftHandObj.get();
    if (!target) return;
    // Full weights put the hand wholly on the goal, with no blending.
    a->setIKPositionWeight(IKGoal::LeftHand, 1.0f);
    a->setIKRotationWeight(IKGoal::LeftHand, 1.0f);
    a->setIKPosition(IKGoal::LeftHand, target->position());
    a->setIKRotation(IKGoal::LeftHand, target->rotation());
}
