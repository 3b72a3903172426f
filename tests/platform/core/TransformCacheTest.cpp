// World poses are cached per node: after any change on the chain above a
// node (or of the chain itself) a read must give what composing the local
// transforms from the root gives now, never what was cached before.
#include "platform/core/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>
#include <string>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kTolerance = 1e-4f;

// The rule, from scratch: a node's world matrix is its parent's times its own local one.
glm::mat4 composed(const SceneNode& n) {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), n.localPosition()) * glm::mat4_cast(n.localRotation()) *
                            glm::scale(glm::mat4(1.0f), n.localScale());
    return n.parent() ? composed(*n.parent()) * local : local;
}

glm::quat composedRotation(const SceneNode& n) {
    return n.parent() ? composedRotation(*n.parent()) * n.localRotation() : n.localRotation();
}

glm::quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// grand -> parent -> child -> leaf, and a second root `other`, all placed
// apart, rotated and scaled so that any stale factor shows.
struct Tree {
    World& world;
    SceneNode& grand = world.createNode("grand");
    SceneNode& parent = world.createNode("parent", &grand);
    SceneNode& child = world.createNode("child", &parent);
    SceneNode& leaf = world.createNode("leaf", &child);
    SceneNode& other = world.createNode("other");

    explicit Tree(World& w) : world(w) {
        grand.setLocalPosition({10, 0, 0});
        grand.setLocalRotation(yaw(90));
        parent.setLocalPosition({0, 2, -3});
        parent.setLocalScale({2, 2, 2});
        child.setLocalPosition({1, 0, 0});
        child.setLocalRotation(yaw(-30));
        leaf.setLocalPosition({0, 0, -1});
        other.setLocalPosition({-5, 1, 4});
        other.setLocalRotation(yaw(45));
    }
};

void expectPoseFollowsTheRule(const SceneNode& n) {
    SCOPED_TRACE(n.name());
    const glm::mat4 want = composed(n);
    const glm::vec3 position = n.position();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(position[axis], want[3][axis], kTolerance);
    const glm::mat4 got = n.localToWorld();
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) EXPECT_NEAR(got[col][row], want[col][row], kTolerance);
    const glm::quat r = n.rotation();
    const glm::quat wantR = composedRotation(n);
    // q and -q are the same turn.
    EXPECT_NEAR(std::abs(glm::dot(r, wantR)), 1.0f, kTolerance);
}

struct Change {
    std::string name;
    std::function<void(Tree&)> apply;
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class TransformCacheTest : public ::testing::TestWithParam<Change> {
protected:
    Log log;
    World world{log};
};

TEST_P(TransformCacheTest, ReadsAfterAChangeFollowTheChainAsItIsNow) {
    Tree t(world);
    // Fill every cache first: the change has to invalidate them.
    for (SceneNode* n : {&t.grand, &t.parent, &t.child, &t.leaf, &t.other}) expectPoseFollowsTheRule(*n);
    const glm::vec3 leafBefore = t.leaf.position();
    // A change may destroy a node: look at the ones still there.
    const std::vector<Ref<SceneNode>> all{t.grand, t.parent, t.child, t.leaf, t.other};

    GetParam().apply(t);
    world.tick(kFrame);

    for (const Ref<SceneNode>& n : all)
        if (n) expectPoseFollowsTheRule(*n);
    // Every change in the table moves the leaf: a cache that missed it would read as before.
    EXPECT_GT(glm::length(t.leaf.position() - leafBefore), 0.01f);
}

const Change kChanges[] = {
        Change{"GrandparentMoved", [](Tree& t) { t.grand.setLocalPosition({3, 4, 5}); }},
        Change{"GrandparentTurned", [](Tree& t) { t.grand.setLocalRotation(yaw(10)); }},
        Change{"GrandparentTurnedAboutItsOwnAxis", [](Tree& t) { t.grand.rotateLocal({1, 0, 0}, 30); }},
        Change{"ParentScaled", [](Tree& t) { t.parent.setLocalScale({1, 3, 1}); }},
        Change{"ParentPlacedInTheWorld", [](Tree& t) { t.parent.setPosition({-7, 0, 2}); }},
        Change{"ParentTurnedInTheWorld", [](Tree& t) { t.parent.setRotation(yaw(180)); }},
        Change{"ChildReparentedKeepingItsLocalPose", [](Tree& t) { t.child.setParent(&t.other, false); }},
        Change{"ChildMadeARootKeepingItsLocalPose", [](Tree& t) { t.child.setParent(nullptr, false); }},
        Change{"ParentReparentedKeepingItsLocalPose", [](Tree& t) { t.parent.setParent(&t.other, false); }},
        // Kept in place at the move; the new parent moving afterwards must carry it.
        Change{"ChildReparentedThenNewParentMoved",
               [](Tree& t) {
                   t.child.setParent(&t.other);
                   t.other.setLocalPosition({0, 9, 0});
               }},
        // The old chain goes away: the node now hangs from a live one that moves.
        Change{"OldParentDestroyedAfterTheMove",
               [](Tree& t) {
                   t.child.setParent(&t.other);
                   t.parent.destroy();
                   t.world.tick(kFrame);
                   t.other.setLocalRotation(yaw(-60));
               }},
        // A node made where a destroyed one was must not inherit its cache.
        Change{"ParentDestroyedAndAFreshOneTakesItsPlace",
               [](Tree& t) {
                   t.child.setParent(&t.other, false);
                   t.parent.destroy();
                   t.world.tick(kFrame);
                   SceneNode& fresh = t.world.createNode("fresh", &t.grand);
                   fresh.setLocalPosition({0, -4, 0});
                   t.child.setParent(&fresh, false);
               }},
        Change{"ChildMovedBetweenReads",
               [](Tree& t) {
                   t.child.setLocalPosition({0, 1, 0});
                   (void)t.leaf.position();
                   t.child.setLocalPosition({0, 6, 0});
               }}};

INSTANTIATE_TEST_SUITE_P(Changes, TransformCacheTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& param) { return param.param.name; });

TEST(TransformCacheCopyTest, ACopyPlacedUnderAnotherParentFollowsItsOwnChain) {
    Log log;
    World world{log};
    Tree t(world);
    (void)t.leaf.position();
    SceneNode& copy = world.instantiate(t.child, &t.other);
    SceneNode* copiedLeaf = copy.child("leaf");
    ASSERT_NE(copiedLeaf, nullptr);
    expectPoseFollowsTheRule(*copiedLeaf);
    t.other.setLocalPosition({20, 0, 0});
    expectPoseFollowsTheRule(*copiedLeaf);
    expectPoseFollowsTheRule(t.leaf);
}

}  // namespace
