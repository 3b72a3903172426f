/*
 * Casts rays and segments at colliders in the physics world and checks the collider, node, body,
 * distance, point and normal that come back. One fixture stands two boxes on the +X axis; its
 * tests move, resize, mask or switch them and query again, in several places without a simulation
 * step in between, so the query itself has to take up the change. The other fixture starts without
 * boxes, lets a case build one shape and checks how far away its surface is met. Both
 * parameterised suites read their cases from tables of distances worked out by hand.
 */
#include "PhysicsFixture.h"

#include "platform/core/SceneNode.h"

#include <glm/gtc/constants.hpp>

#include <ostream>

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

// Two unit-ish boxes on the +X axis: "near" spans x 4.5..5.5, "far" 9..11.
class PhysicsRaycastTest : public PhysicsFixture {
protected:
    // The far box is 2 on a side, so its near face is at 10 - 2/2 = 9. It also reaches up to y = 1
    // while the near box ends at y = 0.5, which lets the pastNearTop ray clear one and hit the
    // other.
    PhysicsRaycastTest() : nearBox(box("near", {5.0f, 0.0f, 0.0f})), farBox(box("far", {10.0f, 0.0f, 0.0f}, glm::vec3(2.0f))) {}

    // Turns a query into a name, so a hit and a miss can be compared in one EXPECT_EQ. No node in
    // these tests may be called "nothing", or it would read as a miss.
    std::string nearestAlongX(glm::vec3 origin = glm::vec3(0.0f)) {
        RaycastHit hit;
        if (!physics.raycast(origin, {1.0f, 0.0f, 0.0f}, hit)) return "nothing";
        return hit.node->name();
    }

    // The boxes belong to nodes of the world, not to the fixture. Once a test destroys such a node
    // and steps, it must leave the reference alone.
    BoxCollider& nearBox;
    BoxCollider& farBox;
};

// Compares by component, so a failure names the axis that is off. The tolerance is absolute, not
// relative to the size of the values.
void expectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct RayCase {
    const char* label;
    glm::vec3 origin;
    // Need not have length 1: the expected distance is in world units, whatever the length of this
    // vector.
    glm::vec3 direction;
    const char* node;
    float distance;
    // Points out of the surface that was hit, so against the ray.
    glm::vec3 normal;
    // Names the case in test listings instead of dumping its bytes.
    friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.label; }
};

class PhysicsNearestHitTest : public PhysicsRaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(PhysicsNearestHitTest, ReportsTheNearestSurface) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    // ASSERT rather than EXPECT, because the lines below follow the pointers in hit and a miss
    // gives them no collider to follow.
    ASSERT_TRUE(physics.raycast(c.origin, c.direction, hit));
    EXPECT_EQ(hit.node->name(), c.node);
    // Without a rigidbody the reported node is the collider's own; with one it is the body's node,
    // as ColliderOfABodyReportsTheBodysNode checks.
    EXPECT_EQ(&hit.collider->node(), hit.node);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    expectVec(hit.normal, c.normal);
    // The direction has to be normalised here too. For {0, 3, 0} from y = -10 the hit is at -10 +
    // 9 = -1, the underside of the far box; the raw vector would give -10 + 27 = 17.
    expectVec(hit.point, c.origin + glm::normalize(c.direction) * c.distance);
}

// Distances follow from the box faces: from x = 20 back to the far face at 11 is 9, and from y =
// 10 down to the near top at 0.5 is 9.5. Labels become part of the test names, so they must be
// unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rays, PhysicsNearestHitTest,
    ::testing::Values(RayCase{"alongX", {0, 0, 0}, {1, 0, 0}, "near", 4.5f, {-1, 0, 0}},
                      RayCase{"backAlongX", {20, 0, 0}, {-1, 0, 0}, "far", 9.0f, {1, 0, 0}},
                      RayCase{"downOntoNear", {5, 10, 0}, {0, -1, 0}, "near", 9.5f, {0, 1, 0}},
                      RayCase{"unnormalisedDirection", {10, -10, 0}, {0, 3, 0}, "far", 9.0f, {0, -1, 0}},
                      RayCase{"offCentre", {0, 0.4f, 0.4f}, {1, 0, 0}, "near", 4.5f, {-1, 0, 0}},
                      RayCase{"pastNearTop", {0, 0.7f, 0}, {1, 0, 0}, "far", 9.0f, {-1, 0, 0}}),
    [](const auto& c) { return std::string(c.param.label); });

TEST_F(PhysicsRaycastTest, MissesWhenNothingIsInTheWay) {
    RaycastHit hit;
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.collider, nullptr);
    // A zero vector has no unit form, so the query must answer with a miss instead of casting
    // along an undefined direction.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 0}, hit));  // no direction
}

TEST_F(PhysicsRaycastTest, StopsAtTheMaximumDistance) {
    RaycastHit hit;
    // The near face is at 4.5, so the limits 4.4 and 4.6 close in on it from both sides.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {1, 0, 0}, 4.4f, hit));
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {1, 0, 0}, 4.6f, hit));
    EXPECT_EQ(hit.collider, &nearBox);
    // Zero is a real limit of no length; it does not mean unlimited.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {1, 0, 0}, 0.0f, hit));
}

TEST_F(PhysicsRaycastTest, LinecastCoversTheSegmentOnly) {
    RaycastHit hit;
    EXPECT_FALSE(physics.linecast({0, 0, 0}, {4.4f, 0, 0}, hit));
    ASSERT_TRUE(physics.linecast({0, 0, 0}, {7.0f, 0, 0}, hit));
    EXPECT_EQ(hit.collider, &nearBox);
    // Distance is in world units, not the fraction of the segment, which would be 4.5 / 7, about
    // 0.64.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    // Direction matters: going from 20 down to 0, the segment meets the far box at 11 before the
    // near one.
    ASSERT_TRUE(physics.linecast({20, 0, 0}, {0, 0, 0}, hit));
    EXPECT_EQ(hit.collider, &farBox);
    // Equal end points leave a segment without direction or length, which counts as a miss.
    EXPECT_FALSE(physics.linecast({1, 0, 0}, {1, 0, 0}, hit));
}

// Each switch is turned back before the next is tried, so every "far" answer has one cause, and
// each "near" answer shows that the collider returns without a step.
TEST_F(PhysicsRaycastTest, SkipsTriggersDisabledAndInactiveColliders) {
    nearBox.setTrigger(true);
    EXPECT_EQ(nearestAlongX(), "far");
    nearBox.setTrigger(false);
    EXPECT_EQ(nearestAlongX(), "near");

    nearBox.setEnabled(false);
    EXPECT_EQ(nearestAlongX(), "far");
    nearBox.setEnabled(true);
    EXPECT_EQ(nearestAlongX(), "near");

    nearBox.node().setActive(false);
    EXPECT_EQ(nearestAlongX(), "far");
    nearBox.node().setActive(true);
    EXPECT_EQ(nearestAlongX(), "near");

    nearBox.node().destroy();
    // The step lets the destruction take effect before the query; nothing is claimed about a query
    // made between the two.
    steps(1);
    EXPECT_EQ(nearestAlongX(), "far");
}

// Moves made while a collider, or a node above it, is switched off are not
// passed to Bullet then; switched on, it is hit where it now stands.
TEST_F(PhysicsRaycastTest, AColliderMovedWhileSwitchedOffIsFoundWhereItNowIs) {
    struct Case {
        const char* what;
        bool moveParent;
        bool switchOffParent;
    };
    const Case cases[] = {
        {"itself moved, itself off", false, false},
        {"itself moved, its parent off", false, true},
        {"its parent moved, its parent off", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneNode& parent = world.createNode("Holder");
        BoxCollider& moving = box("moving", {20.0f, 0.0f, 0.0f});
        moving.node().setParent(&parent);
        // From x = 15 both fixture boxes lie behind the ray, which leaves the box at 20 as the one
        // thing ahead. The check also shows it was known at its old place before it is moved.
        EXPECT_EQ(nearestAlongX({15.0f, 0.0f, 0.0f}), "moving");
        SceneNode& off = c.switchOffParent ? parent : moving.node();
        off.setActive(false);
        EXPECT_EQ(nearestAlongX({15.0f, 0.0f, 0.0f}), "nothing");
        // Before the near box, along the ray from the origin.
        if (c.moveParent)
            parent.setPosition({-18.0f, 0.0f, 0.0f});
        else
            moving.node().setPosition({2.0f, 0.0f, 0.0f});
        // The box now stands at x = 2, in front of the near box, whichever node was moved: with
        // the parent it is 20 - 18 = 2. It is still off, so the ray must pass through it.
        EXPECT_EQ(nearestAlongX(), "near");
        off.setActive(true);
        EXPECT_EQ(nearestAlongX(), "moving");
        EXPECT_EQ(nearestAlongX({15.0f, 0.0f, 0.0f}), "nothing") << "gone from where it stood";
        // The rounds share one world. A box left at x = 2 would answer the next round's rays in
        // place of the near box.
        parent.destroy();
        steps(1);
    }
}

TEST_F(PhysicsRaycastTest, LayerMaskLeavesOtherLayersOut) {
    // A layer is a bit number, not a mask: layer 3 is matched by 1u << 3, which is 8. It is
    // assigned directly and must count in the very next query.
    nearBox.layer = 3;
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {1, 0, 0}, kUnlimited, hit, kAllLayers & ~(1u << 3)));
    EXPECT_EQ(hit.collider, &farBox);
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {1, 0, 0}, kUnlimited, hit, 1u << 3));
    EXPECT_EQ(hit.collider, &nearBox);
    farBox.layer = 3;
    nearBox.layer = 0;
    // From this side the far box is met first, but it is now on layer 3 and the mask admits layer
    // 0, so the ray goes on to the near box.
    ASSERT_TRUE(physics.raycast({20, 0, 0}, {-1, 0, 0}, kUnlimited, hit, 1u << 0));
    EXPECT_EQ(hit.collider, &nearBox);
}

TEST_F(PhysicsRaycastTest, RayStartingInsideAColliderDoesNotHitIt) {
    // x = 5 is the middle of the near box. The ray leaves it without reporting the exit face and
    // meets the far box next.
    EXPECT_EQ(nearestAlongX({5.0f, 0.0f, 0.0f}), "far");
    EXPECT_EQ(nearestAlongX({10.0f, 0.0f, 0.0f}), "nothing");
}

TEST_F(PhysicsRaycastTest, StaticColliderMovedByHandIsHitAtItsNewPlace) {
    RaycastHit hit;
    // No step follows, so the query has to take the new position from the node: the near face is
    // at 8 - 0.5 = 7.5.
    nearBox.node().setPosition({8.0f, 0.0f, 0.0f});
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, &nearBox);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);

    // From well off the ray into it: the broadphase must know the new bounds.
    auto& late = box("late", {3.0f, 50.0f, 0.0f});
    ASSERT_TRUE(physics.raycast({3, 0, 0}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.collider, &late);
    // Takes the box off both rays first, so that the move onto the X axis is a change of bounds in
    // Z as well.
    late.node().setPosition({3.0f, 0.0f, 30.0f});
    EXPECT_EQ(nearestAlongX(), "near");
    late.node().setPosition({3.0f, 0.0f, 0.0f});
    EXPECT_EQ(nearestAlongX(), "late");

    steps(2);  // and the step leaves it there
    EXPECT_EQ(nearestAlongX(), "late");
}

TEST_F(PhysicsRaycastTest, ChangedSizeIsSeenByTheNextQuery) {
    RaycastHit hit;
    // Grows around the centre, so the near face comes forward to 5 - 3/2 = 3.5.
    nearBox.setSize({3.0f, 1.0f, 1.0f});
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
}

TEST_F(PhysicsRaycastTest, ColliderOfABodyReportsTheBodysNode) {
    auto& crate = node("crate", {2.0f, 0.0f, 5.0f});
    auto& rb = weightless(crate);
    // The position is in world space even with a parent: the lid's face is at z = 3 - 0.5 = 2.5,
    // the distance expected below.
    auto& lid = node("lid", {2.0f, 0.0f, 3.0f}, &crate);
    auto& lidBox = lid.addComponent<BoxCollider>();
    auto& crateBox = crate.addComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({2, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &lidBox);
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_EQ(hit.node, &crate);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);

    // From the other end the crate's own box, ending at z = 5.5, comes before the lid. Both shapes
    // belong to one body, so both report the crate as node.
    ASSERT_TRUE(physics.raycast({2, 0, 10}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider, &crateBox);
    EXPECT_EQ(hit.node, &crate);
    EXPECT_EQ(lidBox.attachedRigidbody(), &rb);

    // Without the body the child is a static collider of its own node.
    rb.setEnabled(false);
    // No step since the body was disabled: the query must already see the lid's box as detached
    // from it.
    ASSERT_TRUE(physics.raycast({2, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &lidBox);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.node, &lid);
}

TEST_F(PhysicsRaycastTest, BodyIsHitWhereTheSimulationMovedIt) {
    auto& ball = node("ball", {3.0f, 0.0f, 0.0f});
    ball.addComponent<SphereCollider>().setRadius(0.25f);
    weightless(ball).setVelocity({0.0f, 0.0f, 5.0f});
    steps(10);  // 1 m along Z
    RaycastHit hit;
    // Starts where the ball stood at first. If the query still used that place, the ray would
    // begin inside the sphere and miss; moved by 1, its surface is at 1 - 0.25 = 0.75.
    ASSERT_TRUE(physics.raycast({3, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.node, &ball);
    EXPECT_NEAR(hit.distance, 0.75f, 1e-3f);
}

TEST_F(PhysicsRaycastTest, RaycastAllListsEveryHitNearestFirst) {
    box("behind", {20.0f, 0.0f, 0.0f});
    auto hits = physics.raycastAll({0, 0, 0}, {1, 0, 0});
    // One entry for each collider: the faces where the ray leaves a box are not listed.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, &nearBox);
    EXPECT_EQ(hits[1].collider, &farBox);
    EXPECT_EQ(hits[2].node->name(), "behind");
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 9.0f, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 19.5f, 1e-4f);
    // The limit of 10 takes in the hits at 4.5 and 9 and drops the one at 19.5.
    EXPECT_EQ(physics.raycastAll({0, 0, 0}, {1, 0, 0}, 10.0f).size(), 2u);
}

// Where each shape's surface is, under rotation, scale and centre offsets.
struct SurfaceCase {
    const char* label;
    // Gets a node already placed at (5, 0, 0) and adds the shape under test to it.
    std::function<void(SceneNode&)> build;
    glm::vec3 origin;
    glm::vec3 direction;
    float distance;
    // Names the case in test listings instead of dumping its bytes.
    friend void PrintTo(const SurfaceCase& c, std::ostream* os) { *os << c.label; }
};

// Builds on the plain fixture, without the two boxes, which would stand in the way of the shape at
// x = 5.
class PhysicsShapeSurfaceTest : public PhysicsFixture, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(PhysicsShapeSurfaceTest, RayMeetsTheSurface) {
    const auto& c = GetParam();
    auto& n = node("shape", {5.0f, 0.0f, 0.0f});
    c.build(n);
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast(c.origin, c.direction, hit));
    EXPECT_NEAR(hit.distance, c.distance, 2e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsShapeSurfaceTest,
    ::testing::Values(
        SurfaceCase{"sphere", [](SceneNode& n) { n.addComponent<SphereCollider>().setRadius(1.0f); },
                    {0, 0, 0}, {1, 0, 0}, 4.0f},
        SurfaceCase{"sphereOffAxis", [](SceneNode& n) { n.addComponent<SphereCollider>().setRadius(1.0f); },
                    {0, 0.6f, 0}, {1, 0, 0}, 5.0f - 0.8f},
        SurfaceCase{"sphereCentreOffset",
                    [](SceneNode& n) {
                        // The radius stays at its default of 0.5: the centre moves to 5 + 1 = 6
                        // and the surface to 5.5.
                        auto& s = n.addComponent<SphereCollider>();
                        s.setCenter({1.0f, 0.0f, 0.0f});
                    },
                    {0, 0, 0}, {1, 0, 0}, 5.5f},
        SurfaceCase{"sphereScaledByLargestAxis",
                    [](SceneNode& n) {
                        // A sphere stays round under uneven scale and takes the largest factor:
                        // 0.5 * 3 = 1.5 even along X, where the scale is 1, so the hit is at 3.5.
                        n.setLocalScale({1.0f, 3.0f, 1.0f});
                        n.addComponent<SphereCollider>().setRadius(0.5f);
                    },
                    {0, 0, 0}, {1, 0, 0}, 3.5f},
        SurfaceCase{"capsuleSide", [](SceneNode& n) { n.addComponent<CapsuleCollider>(); }, {0, 0.4f, 0}, {1, 0, 0},
                    4.5f},
        SurfaceCase{"capsuleTop",
                    [](SceneNode& n) {
                        auto& c = n.addComponent<CapsuleCollider>();
                        c.setRadius(0.5f);
                        // Height is the whole length, caps included: the top is at 3/2 = 1.5, and
                        // 10 - 1.5 = 8.5. With the caps added on, it would be 8.
                        c.setHeight(3.0f);
                    },
                    {5, 10, 0}, {0, -1, 0}, 8.5f},
        SurfaceCase{"capsuleLyingAlongX",
                    [](SceneNode& n) {
                        // A quarter turn about Z lays the capsule's Y axis along X, so half its
                        // height, 2, points at the ray.
                        n.setRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1)));
                        n.addComponent<CapsuleCollider>().setHeight(4.0f);
                    },
                    {0, 0, 0}, {1, 0, 0}, 3.0f},
        SurfaceCase{"boxTurned45",
                    [](SceneNode& n) {
                        // The edge facing the ray is half a diagonal, about 0.707, from the
                        // centre. The faces recede at 45 degrees, so 0.3 to the side the surface
                        // is 0.407 out, at about 4.593.
                        n.setRotation(glm::angleAxis(glm::quarter_pi<float>(), glm::vec3(0, 1, 0)));
                        n.addComponent<BoxCollider>();
                    },
                    // Off the edge, onto a face: edges are rounded by the collision margin.
                    {0, 0, 0.3f}, {1, 0, 0}, 5.0f - (glm::root_two<float>() / 2.0f - 0.3f)},
        SurfaceCase{"boxScaled",
                    [](SceneNode& n) {
                        // Scale applies to the centre offset as well as the size: the centre is at
                        // 5 + 0.5 * 2 = 6 and the half width is 1, so the face is at 5. An
                        // unscaled offset would put it at 4.5.
                        n.setLocalScale({2.0f, 1.0f, 1.0f});
                        n.addComponent<BoxCollider>().setCenter({0.5f, 0.0f, 0.0f});
                    },
                    {0, 0, 0}, {1, 0, 0}, 5.0f},
        SurfaceCase{"childOfScaledParent",
                    [](SceneNode& n) {
                        // The child has no scale of its own; its box must grow by the parent's, to
                        // a half width of 1.
                        n.setLocalScale(glm::vec3(2.0f));
                        auto& child = n.world().createNode("child", &n);
                        child.setLocalPosition({0.0f, 0.0f, 0.0f});
                        child.addComponent<BoxCollider>();
                    },
                    {0, 0, 0}, {1, 0, 0}, 4.0f}),
    [](const auto& c) { return std::string(c.param.label); });

}  // namespace
