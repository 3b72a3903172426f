/*
 * Checks how the physics world treats gravity, how colliders join and leave it, and what happens
 * when it is destroyed before the scene. Most tests use the shared fixture, whose physics world
 * outlives its scene; the teardown test builds the opposite order by hand. The last test runs a
 * whole engine instead, to show that its own loop drives the physics.
 */
#include "PhysicsFixture.h"

#include "platform/core/SceneNode.h"
#include "support/TestEngine.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

class PhysicsWorldTest : public PhysicsFixture {};

TEST_F(PhysicsWorldTest, GravityCanBeChangedAndBodiesMayOptOut) {
    physics.setGravity({0.0f, 0.0f, -2.0f});
    auto& falling = node("falling", {}).addComponent<Rigidbody>();
    auto& floating = node("floating", {5.0f, 0.0f, 0.0f}).addComponent<Rigidbody>();
    floating.useGravity = false;
    steps(10);
    // Ten steps of 0.02 s make 0.2 s, so the speed is 0.4 m/s. The zero along y below shows that
    // the new gravity replaces the default rather than adding to it.
    EXPECT_NEAR(falling.velocity().z, -2.0f * 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(falling.velocity().y, 0.0f);
    EXPECT_EQ(floating.velocity(), glm::vec3(0.0f));
}

TEST_F(PhysicsWorldTest, ColliderWithoutAPhysicsWorldIsReported) {
    Log otherLog;
    World bare(otherLog);
    // The capture must be in place before the collider is added, since that is when the error is
    // logged.
    LogCapture capture(otherLog);
    bare.createNode("n").addComponent<BoxCollider>();
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_NE(capture.errors()[0].text.find("physics"), std::string::npos);
}

TEST(PhysicsTeardownTest, WorldMayOutliveThePhysicsWorld) {
    Log log;
    auto world = std::make_unique<World>(log);
    {
        // Declared in an inner scope so that it is destroyed while the scene and its crate live
        // on.
        PhysicsWorld physics;
        world->setPhysics(&physics);
        world->addSystem(physics);
        auto& crate = world->createNode("crate");
        crate.addComponent<BoxCollider>();
        crate.addComponent<Rigidbody>();
        world->tick(0.02);
        EXPECT_EQ(physics.colliderCount(), 1u);
    }
    // The crate's onDisable and onDestroy must not reach the gone physics world.
    Collider* collider = world->findByName("crate")->getComponent<Collider>();
    EXPECT_FALSE(collider->inPhysicsWorld());
    // Tears the crate down with no physics world left; getting through this without a crash is
    // part of the test.
    world.reset();
}

TEST_F(PhysicsWorldTest, CollidersLeaveTheWorldInAnyOrder) {
    // In a row along +x; a ray from the left hits the first one still in the world.
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 4; ++i) boxes.push_back(&box("b" + std::to_string(i), {3.0f * float(i), 0.0f, 0.0f}));
    steps(1);
    // No step is run between a change and the next ray, so enabling and disabling must show at
    // once.
    const auto firstHit = [&] {
        RaycastHit hit;
        return physics.raycast({-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit) ? hit.node->name() : "";
    };
    boxes[0]->setEnabled(false);  // the last one takes its place in the list
    // Box 3 was last in the list and so has just been moved; removing it next would go wrong if
    // its stored place were stale.
    boxes[3]->setEnabled(false);
    EXPECT_EQ(physics.colliderCount(), 2u);
    EXPECT_EQ(firstHit(), "b1");
    boxes[1]->setEnabled(false);
    EXPECT_EQ(firstHit(), "b2");
    boxes[0]->setEnabled(true);
    boxes[2]->setEnabled(false);
    EXPECT_EQ(firstHit(), "b0");
    EXPECT_EQ(physics.colliderCount(), 1u);
}

class PhysicsEngineTest : public testing_support::EngineTest {};

TEST_F(PhysicsEngineTest, EngineRunsItsPhysicsWorldEveryFixedStep) {
    auto& ball = world().createNode("ball");
    ball.setPosition({0.0f, 10.0f, 0.0f});
    ball.addComponent<SphereCollider>();
    auto& rb = ball.addComponent<Rigidbody>();
    runSeconds(0.5);
    // Half a second of free fall is about 1.23 m. The bounds ask only for what 0.4 s gives, 0.78 m
    // and 3.9 m/s, so the test does not depend on the exact number of steps run.
    EXPECT_LT(ball.position().y, 10.0f - 0.5f * 9.81f * 0.4f * 0.4f);
    EXPECT_LT(rb.velocity().y, -9.81f * 0.4f);
    RaycastHit hit;
    ASSERT_TRUE(world().physics().raycast({0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.node, &ball);
}

}  // namespace
