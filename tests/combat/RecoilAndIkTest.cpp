/*
 * Puts Recoil and IK components on nodes of a running engine world, steps frames and reads back
 * what they wrote. The recoil cases kick a node and measure how much of the turn is left in its
 * local rotation. The IK case moves one body through three states, holding a target, switched off,
 * and on without a target, and reads the goals and weights from the Animator beside it.
 */
#include "combat/IK.h"
#include "combat/Recoil.h"

#include "platform/core/World.h"
#include "platform/math/Rotation.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class RecoilAndIkTest : public testing_support::EngineTest {};

// Gives the size of the turn without its axis or sign, so a kick of -2 degrees reads as 2.
float angleOf(const SceneNode& n) { return rotationAngleDegrees(n.localRotation()); }

TEST_F(RecoilAndIkTest, AKickEasesBackTowardsRestWithoutReachingIt) {
    auto& recoil = world().createNode("View").addComponent<Recoil>();
    frames(1);
    recoil.AddRecoil({-2.0f, 0.0f, 0.0f});
    EXPECT_NEAR(angleOf(recoil.node()), 2.0f, 1e-3f);
    frames(1);  // t = 1/60 × 2: a thirtieth of what is left goes
    EXPECT_NEAR(angleOf(recoil.node()), 2.0f * (1.0f - 1.0f / 30.0f), 1e-3f);
    // About 20 more frames: 2 × (29/30)^21 is roughly 0.98, inside the tolerance around 1.
    runSeconds(0.33);
    EXPECT_NEAR(angleOf(recoil.node()), 1.0f, 0.05f);  // half in about a third of a second
    runSeconds(2.0);
    // Taking a share of the remainder leaves something over, here roughly 0.02 degrees.
    EXPECT_GT(angleOf(recoil.node()), 0.0f);
}

TEST_F(RecoilAndIkTest, KicksComposeAboutTheKickedAxesAndSpeedZeroNeverReturns) {
    auto& recoil = world().createNode("View").addComponent<Recoil>();
    recoil.recoilReleaseSpeed = 0.0f;
    frames(1);
    recoil.AddRecoil({0.0f, 30.0f, 0.0f});
    recoil.AddRecoil({10.0f, 0.0f, 0.0f});
    // Quaternion products depend on order: the later kick stands on the right, so it turns about
    // axes the first has already yawed.
    const glm::quat expected = eulerDegrees({0.0f, 30.0f, 0.0f}) * eulerDegrees({10.0f, 0.0f, 0.0f});
    runSeconds(1.0);
    const glm::quat q = recoil.node().localRotation();
    // q and -q are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-6f);
}

TEST_F(RecoilAndIkTest, AtTimeScaleZeroNothingReturns) {
    auto& recoil = world().createNode("View").addComponent<Recoil>();
    frames(1);
    recoil.AddRecoil({-4.0f, 0.0f, 0.0f});
    world().setTimeScale(0.0);
    frames(30);
    EXPECT_NEAR(angleOf(recoil.node()), 4.0f, 1e-3f);
}

TEST_F(RecoilAndIkTest, TheLeftHandIsPinnedReleasedOrLeftAlone) {
    SceneNode& body = world().createNode("Character");
    auto& animator = body.addComponent<Animator>();
    auto& ik = body.addComponent<IK>();
    SceneNode& target = world().createNode("Grip");
    target.setPosition({1.0f, 2.0f, 3.0f});
    target.setRotation(eulerDegrees({0.0f, 90.0f, 0.0f}));
    const Animator::Goal& hand = animator.goal(IKGoal::LeftHand);

    ik.ikActive = true;
    ik.leftHandObj = target;
    frames(2);
    EXPECT_FLOAT_EQ(hand.positionWeight, 1.0f);
    EXPECT_FLOAT_EQ(hand.rotationWeight, 1.0f);
    EXPECT_EQ(hand.position, target.position());

    // A weight other than zero, so that the zero read below proves the inactive pass cleared it.
    animator.setLookAtWeight(0.5f);
    ik.ikActive = false;
    frames(1);
    EXPECT_FLOAT_EQ(hand.positionWeight, 0.0f);
    EXPECT_FLOAT_EQ(hand.rotationWeight, 0.0f);
    EXPECT_FLOAT_EQ(animator.lookAtWeight(), 0.0f);

    // Active with no target: this pass writes nothing.
    animator.setIKPositionWeight(IKGoal::LeftHand, 0.3f);
    ik.ikActive = true;
    ik.leftHandObj = nullptr;
    frames(1);
    // 0.3 is neither the 1 of a pinned hand nor the 0 of a released one, so its survival shows
    // that no weight was written.
    EXPECT_FLOAT_EQ(hand.positionWeight, 0.3f);
    EXPECT_EQ(animator.goal(IKGoal::RightHand).positionWeight, 0.0f) << "only the left hand is touched";
}

}  // namespace
