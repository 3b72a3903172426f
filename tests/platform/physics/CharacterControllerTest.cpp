#include "PhysicsFixture.h"

#include "platform/core/SceneNode.h"
#include "platform/physics/CharacterController.h"

#include <glm/gtc/constants.hpp>

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

// A 2 m tall capsule of radius 0.5 whose node is its centre, over a floor whose top is y = 0.
class PhysicsCharacterTest : public PhysicsFixture {
protected:
    PhysicsCharacterTest() : walker(node("walker", {0.0f, 1.5f, 0.0f}).addComponent<CharacterController>()) {
        box("floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    }

    SceneNode& me() { return walker.node(); }

    CharacterController& walker;
};

TEST_F(PhysicsCharacterTest, FallsOntoTheFloorAndStandsOnIt) {
    for (int i = 0; i < 20; ++i) walker.move({0.0f, -0.1f, 0.0f});
    EXPECT_TRUE(walker.isGrounded());
    EXPECT_NEAR(me().position().y, 1.0f + walker.skinWidth, 2e-3f);
    const MoveContact walk = walker.move({1.0f, -0.05f, 0.0f});  // walking keeps it grounded
    EXPECT_TRUE(walk.below);
    EXPECT_FALSE(walk.sides);
    EXPECT_NEAR(me().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(me().position().y, 1.0f + walker.skinWidth, 2e-3f);
}

TEST_F(PhysicsCharacterTest, WallStopsItAndItSlidesAlong) {
    box("wall", {3.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 10.0f});  // face at x = 2.5
    MoveContact contact = walker.move({5.0f, 0.0f, 0.0f});
    EXPECT_TRUE(contact.sides);
    EXPECT_FALSE(walker.isGrounded());
    EXPECT_NEAR(me().position().x, 2.0f - walker.skinWidth, 2e-3f);

    contact = walker.move({1.0f, 0.0f, 2.0f});  // into the wall and along it
    EXPECT_TRUE(contact.sides);
    EXPECT_NEAR(me().position().x, 2.0f - walker.skinWidth, 2e-3f);
    EXPECT_NEAR(me().position().z, 2.0f, 2e-3f);
}

TEST_F(PhysicsCharacterTest, CeilingIsReportedAbove) {
    box("ceiling", {0.0f, 3.5f, 0.0f}, {10.0f, 1.0f, 10.0f});  // underside at y = 3
    const MoveContact contact = walker.move({0.0f, 2.0f, 0.0f});
    EXPECT_TRUE(contact.above);
    EXPECT_NEAR(me().position().y, 2.0f - walker.skinWidth, 2e-3f);
}

class PhysicsSlopeTest : public PhysicsFixture, public ::testing::WithParamInterface<float> {};

TEST_P(PhysicsSlopeTest, GroundIsNoSteeperThanTheSlopeLimit) {
    const float degrees = GetParam();
    auto& ramp = node("ramp", {0.0f, 0.0f, 0.0f});
    ramp.setRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
    ramp.addComponent<BoxCollider>().setSize({20.0f, 1.0f, 20.0f});
    auto& walker = node("walker", {0.0f, 4.0f, 0.0f}).addComponent<CharacterController>();
    MoveContact contact;
    for (int i = 0; i < 40; ++i) contact = walker.move({0.0f, -0.2f, 0.0f});
    EXPECT_EQ(walker.isGrounded(), degrees < walker.slopeLimit);
    EXPECT_EQ(contact.sides, degrees > walker.slopeLimit);
}

INSTANTIATE_TEST_SUITE_P(Degrees, PhysicsSlopeTest, ::testing::Values(0.0f, 20.0f, 40.0f, 50.0f, 70.0f));

TEST_F(PhysicsCharacterTest, TriggersAndItsOwnHitboxesDoNotStopIt) {
    auto& zone = box("zone", {2.0f, 1.5f, 0.0f}, glm::vec3(1.0f));
    zone.setTrigger(true);
    auto& hitbox = node("hitbox", {0.6f, 1.5f, 0.0f}, &me());
    hitbox.addComponent<BoxCollider>().setSize(glm::vec3(0.4f));
    walker.move({4.0f, 0.0f, 0.0f});
    EXPECT_NEAR(me().position().x, 4.0f, 1e-4f);
}

TEST_F(PhysicsCharacterTest, RaysHitItAndTriggersSeeIt) {
    physics_test::Journal journal;
    auto& zone = box("zone", {4.0f, 1.5f, 0.0f}, glm::vec3(1.0f));
    zone.setTrigger(true);
    zone.node().addComponent<physics_test::TriggerRecorder>(journal);
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({-5.0f, 1.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider, &walker);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    walker.move({4.0f, 0.0f, 0.0f});
    steps(1);
    EXPECT_EQ(journal, (physics_test::Journal{"zone<walker"}));
}

TEST_F(PhysicsCharacterTest, OutOfTheWorldItJustMoves) {
    walker.setEnabled(false);
    const MoveContact contact = walker.move({0.0f, -5.0f, 0.0f});
    EXPECT_FALSE(contact.below);
    EXPECT_NEAR(me().position().y, -3.5f, 1e-5f);
}

}  // namespace
