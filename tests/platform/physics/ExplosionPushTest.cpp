#include "PhysicsFixture.h"

#include "platform/core/SceneNode.h"
#include "platform/physics/ExplosionPush.h"

#include <glm/geometric.hpp>

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

class PhysicsExplosionTest : public PhysicsFixture {};

TEST_F(PhysicsExplosionTest, PushFallsOffWithDistanceAndAwayFromTheCentre) {
    struct Case {
        glm::vec3 at;
        float upwards;
        glm::vec3 velocity;  // after a 10 N·s push of radius 10 on 1 kg
    };
    const Case cases[] = {
        {{2.0f, 0.0f, 0.0f}, 0.0f, {8.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, -5.0f}, 0.0f, {0.0f, 0.0f, -5.0f}},
        {{4.0f, 0.0f, 0.0f}, 4.0f, glm::normalize(glm::vec3(1.0f, 1.0f, 0.0f)) * 6.0f},
        {{0.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 10.0f, 0.0f}},  // at the centre: straight up
        {{10.5f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}},  // out of reach
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x + c.at.z);
        auto& rb = weightless(node("piece", c.at));
        addExplosionForce(rb, 10.0f, glm::vec3(0.0f), 10.0f, c.upwards);
        EXPECT_NEAR(glm::distance(rb.velocity(), c.velocity), 0.0f, 1e-4f);
    }
}

// Bodies put on a standing hierarchy of colliders at run time, then a blast
// made in the same frame: every piece flies, each on its own body.
TEST_F(PhysicsExplosionTest, BodiesAddedAtRunTimeAreThrownByABlastOfTheSameFrame) {
    box("floor", {0.0f, -0.5f, 0.0f}, {50.0f, 1.0f, 50.0f});
    auto& heap = node("heap", {0.0f, 0.5f, 0.0f});
    heap.addComponent<BoxCollider>();
    auto& left = node("left", {-1.5f, 0.5f, 0.0f}, &heap);
    left.addComponent<BoxCollider>();
    auto& right = node("right", {1.5f, 0.5f, 0.0f}, &heap);
    right.addComponent<BoxCollider>();
    steps(2);
    EXPECT_EQ(physics.bodyCount(), 0u);

    for (SceneNode* n : {&heap, &left, &right}) n->addComponent<Rigidbody>().drag = 1.0f;
    auto& blast = node("blast", {0.0f, 0.5f, -2.0f}).addComponent<ExplosionPush>();
    blast.force = 20.0f;
    blast.radius = 8.0f;
    steps(10);
    EXPECT_EQ(physics.bodyCount(), 3u);
    EXPECT_LT(left.position().x, -1.6f) << "thrown away from the blast";
    EXPECT_GT(right.position().x, 1.6f);
    for (SceneNode* n : {&heap, &left, &right}) {
        SCOPED_TRACE(n->name());
        EXPECT_GT(n->position().z, 0.1f);
    }
}

}  // namespace
