/*
 * Moves a capsule-shaped character through small scenes of boxes and checks where it ends up and
 * which contacts it reports. Most tests share a walker hovering half a metre over a floor; the
 * slope and own-capsule tests build their own scene, because the ramp or the walker's surroundings
 * change with the parameter. A move takes effect at once, so position, contact flags and grounded
 * state are read straight after it. A physics step is run only where trigger events are wanted or
 * the shapes must first be settled in the physics world.
 */
#include "PhysicsFixture.h"

#include "platform/core/SceneNode.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

#include <glm/gtc/constants.hpp>

#include <string>

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

// A 2 m tall capsule of radius 0.5 whose node is its centre, over a floor whose top is y = 0.
class PhysicsCharacterTest : public PhysicsFixture {
protected:
    // The base fixture is constructed first, so its world already has physics when the controller
    // is added here. The capsule spans y = 0.5 to 2.5 at the start.
    PhysicsCharacterTest() : walker(node("walker", {0.0f, 1.5f, 0.0f}).addComponent<CharacterController>()) {
        box("floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    }

    SceneNode& me() { return walker.node(); }

    CharacterController& walker;
};

TEST_F(PhysicsCharacterTest, FallsOntoTheFloorAndStandsOnIt) {
    // Twenty moves ask for 2 m of fall, well over the 0.5 m gap, so the later ones press against
    // the floor.
    for (int i = 0; i < 20; ++i) walker.move({0.0f, -0.1f, 0.0f});
    EXPECT_TRUE(walker.isGrounded());
    // Half the capsule's height, plus the gap of one skin width it keeps from what it touches.
    EXPECT_NEAR(me().position().y, 1.0f + walker.skinWidth, 2e-3f);
    const MoveContact walk = walker.move({1.0f, -0.05f, 0.0f});  // walking keeps it grounded
    EXPECT_TRUE(walk.below);
    EXPECT_FALSE(walk.sides);
    // The blocked downward part must not cost any of the sideways part.
    EXPECT_NEAR(me().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(me().position().y, 1.0f + walker.skinWidth, 2e-3f);
}

TEST_F(PhysicsCharacterTest, WallStopsItAndItSlidesAlong) {
    box("wall", {3.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 10.0f});  // face at x = 2.5
    MoveContact contact = walker.move({5.0f, 0.0f, 0.0f});
    EXPECT_TRUE(contact.sides);
    EXPECT_FALSE(walker.isGrounded());
    // The wall's face at 2.5 less the capsule's radius of 0.5 puts the centre at 2.0, and the skin
    // keeps it a little further off.
    EXPECT_NEAR(me().position().x, 2.0f - walker.skinWidth, 2e-3f);

    contact = walker.move({1.0f, 0.0f, 2.0f});  // into the wall and along it
    EXPECT_TRUE(contact.sides);
    EXPECT_NEAR(me().position().x, 2.0f - walker.skinWidth, 2e-3f);
    // The part of the move along the wall survives in full, although the part into it is lost.
    EXPECT_NEAR(me().position().z, 2.0f, 2e-3f);
}

TEST_F(PhysicsCharacterTest, CeilingIsReportedAbove) {
    box("ceiling", {0.0f, 3.5f, 0.0f}, {10.0f, 1.0f, 10.0f});  // underside at y = 3
    const MoveContact contact = walker.move({0.0f, 2.0f, 0.0f});
    EXPECT_TRUE(contact.above);
    // The capsule's top is 1 m above its centre, so the underside at 3 stops the centre at 2.0
    // less the skin.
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
    // The fall totals 8 m from y = 4, enough to reach the ramp at the steepest angle tried. The
    // contact kept is that of the last move.
    for (int i = 0; i < 40; ++i) contact = walker.move({0.0f, -0.2f, 0.0f});
    EXPECT_EQ(walker.isGrounded(), degrees < walker.slopeLimit);
    // Ground steeper than the limit is reported as a side contact instead of standing ground. Both
    // comparisons are strict, so a case exactly at the limit would expect neither.
    EXPECT_EQ(contact.sides, degrees > walker.slopeLimit);
}

INSTANTIATE_TEST_SUITE_P(Degrees, PhysicsSlopeTest, ::testing::Values(0.0f, 20.0f, 40.0f, 50.0f, 70.0f));

TEST_F(PhysicsCharacterTest, TriggersAndItsOwnHitboxesDoNotStopIt) {
    auto& zone = box("zone", {2.0f, 1.5f, 0.0f}, glm::vec3(1.0f));
    zone.setTrigger(true);
    // The position is in world space, so the hitbox covers x = 0.4 to 0.8 and sticks out 0.3 m in
    // front of the capsule, right in its path.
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
    // The controller is itself a collider, so the ray reports it directly. The capsule's side at x
    // = -0.5 is 4.5 m from the origin of the ray.
    EXPECT_EQ(hit.collider, &walker);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    walker.move({4.0f, 0.0f, 0.0f});
    // The trigger event is delivered by the step, not by the move that led into the zone.
    steps(1);
    EXPECT_EQ(journal, (physics_test::Journal{"zone<walker"}));
}

TEST_F(PhysicsCharacterTest, OutOfTheWorldItJustMoves) {
    walker.setEnabled(false);
    const MoveContact contact = walker.move({0.0f, -5.0f, 0.0f});
    EXPECT_FALSE(contact.below);
    // With the controller disabled the whole 5 m fall is applied from y = 1.5, straight through
    // the floor.
    EXPECT_NEAR(me().position().y, -3.5f, 1e-5f);
}

// A walker whose fall per step is less than its skin stays on the ground every step.
TEST_F(PhysicsCharacterTest, StaysGroundedWhenEachStepFallsLessThanTheSkin) {
    for (int i = 0; i < 20; ++i) walker.move({0.0f, -0.1f, 0.0f});
    ASSERT_TRUE(walker.isGrounded());
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        walker.move({0.2f, -0.002f, 0.0f});
        EXPECT_TRUE(walker.isGrounded());
    }
    EXPECT_NEAR(me().position().x, 2.0f, 1e-3f);
    walker.move({0.0f, 0.5f, 0.0f});  // a jump leaves the ground
    EXPECT_FALSE(walker.isGrounded());
    // Even a zero move must look for the ground again; the floor is now about half a metre below.
    walker.move({0.0f, 0.0f, 0.0f});  // and hanging in the air is not standing
    EXPECT_FALSE(walker.isGrounded());
}

// However its own capsule sits in the physics world (an object of its own,
// beside another collider of its node, a child of its body, or a child of a
// body that holds another node's box too), it never stops itself: a move
// through open air goes the whole way in every direction.
enum class OwnShape { Alone, BesideABox, InAKinematicBody, InABodyWithOthers };

std::string ownShapeName(const ::testing::TestParamInfo<OwnShape>& shape) {
    // Indexed by the enum's value, so the order must match OwnShape. gtest puts these in the test
    // names, which must be unique and free of spaces.
    const char* const names[] = {"Alone", "BesideABox", "InAKinematicBody", "InABodyWithOthers"};
    return names[static_cast<int>(shape.param)];
}

class PhysicsOwnCapsuleTest : public PhysicsFixture, public ::testing::WithParamInterface<OwnShape> {};

TEST_P(PhysicsOwnCapsuleTest, ItsOwnCapsuleNeverStopsIt) {
    box("floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    SceneNode* carrier = nullptr;
    if (GetParam() == OwnShape::InABodyWithOthers) {
        carrier = &node("carrier", {0.0f, 5.0f, 0.0f});
        // Kinematic, so the step below does not let gravity pull the carrier and the walker down.
        carrier->addComponent<Rigidbody>().isKinematic = true;
        node("cargo", {10.0f, 5.0f, 10.0f}, carrier).addComponent<BoxCollider>();  // well off its path
    }
    auto& me = node("walker", {0.0f, 5.0f, 0.0f}, carrier);
    auto& walker = me.addComponent<CharacterController>();
    // A 0.6 m cube lies wholly inside the capsule: its corners are 0.42 m from the axis, against a
    // radius of 0.5.
    if (GetParam() == OwnShape::BesideABox) me.addComponent<BoxCollider>().setSize(glm::vec3(0.6f));
    if (GetParam() == OwnShape::InAKinematicBody) me.addComponent<Rigidbody>().isKinematic = true;
    steps(1);
    // The first six moves cancel out in pairs and the rest sink by about 0.3 m, so the capsule's
    // bottom stays above 2.9 m throughout and the floor cannot be what stops it. The last two are
    // tiny, to cover steps of a few centimetres and of a few millimetres.
    const glm::vec3 moves[] = {{1.0f, 0.0f, 0.0f},  {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f},
                               {0.0f, 1.0f, 0.0f},  {0.0f, -1.0f, 0.0f}, {0.7f, -0.3f, 0.7f}, {0.05f, 0.0f, 0.0f},
                               {0.0f, -0.002f, 0.0f}};
    for (const glm::vec3& step : moves) {
        SCOPED_TRACE(testing::Message() << "move " << step.x << " " << step.y << " " << step.z);
        // Read afresh before each move, so rounding errors do not add up over the list.
        const glm::vec3 before = me.position();
        const MoveContact contact = walker.move(step);
        EXPECT_FALSE(contact.below || contact.sides || contact.above);
        EXPECT_NEAR(glm::length(me.position() - (before + step)), 0.0f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Arrangements, PhysicsOwnCapsuleTest,
                         ::testing::Values(OwnShape::Alone, OwnShape::BesideABox, OwnShape::InAKinematicBody,
                                           OwnShape::InABodyWithOthers),
                         ownShapeName);

}  // namespace
