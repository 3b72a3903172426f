// Colliders are only looked at again when something marked them: a setter on
// the collider or a transform setter on its node or any node above it. Every
// way of changing what a ray should see must get through.

#include "PhysicsFixture.h"

#include "platform/core/SceneNode.h"

#include <glm/gtc/constants.hpp>

#include <functional>
#include <ostream>
#include <string>

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

// "target" is a unit box two levels below "root", at x = 5 on the ray along +X;
// "backstop" stands at x = 20.
struct Rig {
    SceneNode* root;
    SceneNode* middle;
    BoxCollider* target;
    SceneNode* mover;  // a body node elsewhere, for re-homing
    Rigidbody* body;
};

struct ChangeCase {
    const char* label;
    std::function<void(Rig&)> change;
    const char* nearest;  // along +X from the origin after the change
    float distance;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.label; }
};

class PhysicsChangeTrackingTest : public PhysicsFixture, public ::testing::WithParamInterface<ChangeCase> {
protected:
    Rig rig() {
        auto& root = node("root", {0, 0, 0});
        auto& middle = node("middle", {0, 0, 0}, &root);
        auto& leaf = node("target", {5, 0, 0}, &middle);
        auto& target = leaf.addComponent<BoxCollider>();
        box("backstop", {20, 0, 0});
        auto& mover = node("mover", {0, 0, 40});
        auto& rb = weightless(mover);
        rb.isKinematic = true;
        return {&root, &middle, &target, &mover, &rb};
    }
};

TEST_P(PhysicsChangeTrackingTest, NextQuerySeesTheChange) {
    Rig r = rig();
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {1, 0, 0}, hit));  // everything synced once
    ASSERT_EQ(hit.node->name(), "target");
    steps(2);

    GetParam().change(r);
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.node->name(), GetParam().nearest);
    EXPECT_NEAR(hit.distance, GetParam().distance, 1e-4f);
    steps(1);  // and the step agrees
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.node->name(), GetParam().nearest);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsChangeTrackingTest,
    ::testing::Values(
        ChangeCase{"rootMoved", [](Rig& r) { r.root->setPosition({2, 0, 0}); }, "target", 6.5f},
        ChangeCase{"rootMovedOffTheRay", [](Rig& r) { r.root->setLocalPosition({0, 3, 0}); }, "backstop", 19.5f},
        ChangeCase{"middleTurned",
                   [](Rig& r) { r.middle->setRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0))); },
                   "backstop", 19.5f},
        ChangeCase{"middleTurnedLocally", [](Rig& r) { r.middle->rotateLocal({0, 0, 1}, 90.0f); }, "backstop",
                   19.5f},
        ChangeCase{"middleScaled", [](Rig& r) { r.middle->setLocalScale(glm::vec3(2.0f)); }, "target", 9.0f},
        ChangeCase{"middleRotationSetLocally",
                   [](Rig& r) { r.middle->setLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0))); },
                   "backstop", 19.5f},
        ChangeCase{"reparentedWithoutKeepingPose",
                   [](Rig& r) { r.target->node().setParent(r.mover, false); }, "backstop", 19.5f},
        ChangeCase{"reparentedKeepingPose", [](Rig& r) { r.target->node().setParent(nullptr); }, "target", 4.5f},
        ChangeCase{"bodyBroughtOver",
                   [](Rig& r) {
                       r.target->node().setParent(r.mover, false);
                       r.mover->setPosition({0, 0, 0});  // the target comes along, in its body
                   },
                   "mover", 4.5f},
        ChangeCase{"sizeSet", [](Rig& r) { r.target->setSize({3, 1, 1}); }, "target", 3.5f},
        ChangeCase{"centreSet", [](Rig& r) { r.target->setCenter({-1, 0, 0}); }, "target", 3.5f},
        ChangeCase{"madeTrigger", [](Rig& r) { r.target->setTrigger(true); }, "backstop", 19.5f},
        ChangeCase{"movedThenDisabled",
                   [](Rig& r) {
                       r.root->setPosition({1, 0, 0});
                       r.target->setEnabled(false);
                   },
                   "backstop", 19.5f},
        ChangeCase{"movedThenDestroyed",
                   [](Rig& r) {
                       r.target->setSize({2, 1, 1});
                       r.middle->setPosition({1, 0, 0});
                       r.root->destroy();
                       r.root->world().tick(0.0);
                   },
                   "backstop", 19.5f}),
    [](const auto& c) { return std::string(c.param.label); });

TEST_F(PhysicsChangeTrackingTest, ColliderJoinsTheBodyItIsMovedUnder) {
    Rig r = rig();
    steps(1);
    EXPECT_EQ(r.target->attachedRigidbody(), nullptr);
    r.target->node().setParent(r.mover);
    steps(1);
    EXPECT_EQ(r.target->attachedRigidbody(), r.body);
    r.target->node().setParent(r.root);
    steps(1);
    EXPECT_EQ(r.target->attachedRigidbody(), nullptr);
}

}  // namespace
