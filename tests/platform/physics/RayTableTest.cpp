// Nearest hits pinned to the metre: point, normal, distance and collider for
// every primitive shape under turns, scale, grazing rays and the filters.
// The figures are Bullet's convex ray cast (the GJK one queries used before
// the closed-form tests) where it agreed to 1e-5 m. Where it did not, on
// grazing, edge, corner and cap hits, the figure is the exact surface, checked
// by marching the shape's distance function in double precision; the comment
// says how far short the cast had stopped.

#include "PhysicsFixture.h"

#include "platform/core/SceneNode.h"

#include <glm/gtc/constants.hpp>

#include <functional>
#include <ostream>
#include <string>

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

// Floats near 5 are about 5e-7 apart, so this leaves some twenty float steps for rounding, yet it
// is far finer than most of the shortfalls noted in the table.
constexpr float kTolerance = 1e-5f;  // metres

// angleAxis needs a unit axis, so normalising here lets the table write axes such as {1, 0, 1}. A
// zero axis would give no valid turn.
glm::quat turn(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

// Takes the world as an argument because the table's lambdas are created outside any fixture and
// cannot use its builders. The position is set after parenting and is in world space, so it means
// the same with or without a parent.
SceneNode& at(World& w, const char* name, glm::vec3 position, SceneNode* parent = nullptr) {
    auto& n = w.createNode(name, parent);
    n.setPosition(position);
    return n;
}
BoxCollider& boxAt(World& w, const char* name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f)) {
    auto& b = at(w, name, position).addComponent<BoxCollider>();
    b.setSize(size);
    return b;
}
SphereCollider& sphereAt(World& w, const char* name, glm::vec3 position, float radius) {
    auto& s = at(w, name, position).addComponent<SphereCollider>();
    s.setRadius(radius);
    return s;
}
// The height runs from tip to tip, caps included. With radius 0.4 and height 1.8 the cap centres
// lie 1.8 / 2 - 0.4 = 0.5 m from the middle. A height below twice the radius leaves a plain
// sphere, as in capsuleAsSphere, where 0.6 and 0.8 put the hit at 5 - sqrt(0.6² - 0.25²) =
// 4.454565.
CapsuleCollider& capsuleAt(World& w, const char* name, glm::vec3 position, float radius, float height) {
    auto& c = at(w, name, position).addComponent<CapsuleCollider>();
    c.setRadius(radius);
    c.setHeight(height);
    return c;
}

struct TableCase {
    const char* label;
    // Run inside the test body with the fixture's world, so each case starts from an empty scene.
    std::function<void(World&)> build;
    glm::vec3 origin;
    // Need not have unit length; the expected distance is in metres all the same. The ray along
    // {1, 0, 0.02} meets x = 9.6 at 9.6 x sqrt(1.0004) = 9.601919.
    glm::vec3 direction;
    float maxDistance;
    // One bit per layer: a collider on layer n is seen when bit n is set.
    std::uint32_t mask;
    const char* hitNode;  // nullptr: nothing is hit
    float distance;
    glm::vec3 point;
    glm::vec3 normal;
    // gtest finds this by argument lookup and prints the label; without it a failing case would be
    // shown as raw bytes.
    friend void PrintTo(const TableCase& c, std::ostream* os) { *os << c.label; }
};

class PhysicsRayTableTest : public PhysicsFixture, public ::testing::WithParamInterface<TableCase> {};

// Builds the scene, steps once, casts the ray and compares the hit with the row. The same ray then
// goes through raycastAll, so the single query and the list cannot drift apart unnoticed.
TEST_P(PhysicsRayTableTest, HitMatchesTheTable) {
    const TableCase& c = GetParam();
    c.build(world);
    // Gravity acts during this step, so a scene with a dynamic body has to switch it off or the
    // shapes would no longer be where the row puts them.
    steps(1);
    RaycastHit hit;
    const bool found = physics.raycast(c.origin, c.direction, c.maxDistance, hit, c.mask);
    if (!c.hitNode) {
        // The message is only evaluated when the check fails, that is when something was hit, so
        // hit.node is read only then.
        EXPECT_FALSE(found) << "hit " << hit.node->name() << " at " << hit.distance;
        return;
    }
    // Fatal, because the lines below read hit.node, which has no meaning after a miss.
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.node->name(), c.hitNode);
    EXPECT_NEAR(hit.distance, c.distance, kTolerance);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(hit.point[i], c.point[i], kTolerance) << "point axis " << i;
        EXPECT_NEAR(hit.normal[i], c.normal[i], kTolerance) << "normal axis " << i;
    }
    // The nearest of the full list is the same hit.
    const auto all = physics.raycastAll(c.origin, c.direction, c.maxDistance, c.mask);
    // Guards the call to front(), which is undefined on an empty vector.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().collider, hit.collider);
    EXPECT_NEAR(all.front().distance, hit.distance, kTolerance);
}

const glm::vec3 kX{1, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsRayTableTest,
    ::testing::Values(
        TableCase{"boxFace", [](World& w) { boxAt(w, "box", {5, 0, 0}, {2, 1, 1}); },
                  {0, 0.2f, -0.1f}, kX, kUnlimited, kAllLayers, "box", 4, {4, 0.2f, -0.1f}, {-1, 0, 0}},
        TableCase{"boxTurnedAboutY",
                  [](World& w) { boxAt(w, "box", {5, 0, 0}, {2, 1, 1}).node().setRotation(turn(30, {0, 1, 0})); },
                  {0, 0.1f, 0.2f}, kX, kUnlimited, kAllLayers,
                  "box", 3.960769f, {3.960769f, 0.1f, 0.2f}, {-0.8660256f, 0, 0.4999996f}},
        TableCase{"boxTurnedTwice",
                  [](World& w) {
                      // The right-hand factor acts first: 40 degrees about z, then 25 about x.
                      // Swapping them gives another pose and another hit.
                      boxAt(w, "box", {4, 1, -1}, {1.5f, 1, 2}).node().setRotation(turn(25, {1, 0, 0}) *
                                                                                   turn(40, {0, 0, 1}));
                  },
                  {0, 0, 0}, {4, 1, -1}, kUnlimited, kAllLayers,  // cast: 0.03 mm short
                  "box", 3.309785f, {3.120495f, 0.7801238f, -0.7801238f}, {-0.9982683f, -0.05331511f, -0.02486122f}},
        TableCase{"boxOnScaledNode",
                  [](World& w) { boxAt(w, "box", {5, 0, 0}).node().setLocalScale({2, 0.5f, 3}); },
                  {5.3f, 10, 0.9f}, {0, -1, 0}, kUnlimited, kAllLayers,
                  "box", 9.749999f, {5.3f, 0.250001f, 0.9f}, {0, 1, 0}},
        TableCase{"boxUnderTurnedScaledParent",
                  [](World& w) {
                      // The parent is turned and scaled before the child exists, so the child's
                      // world position below stays as written; turning it afterwards would swing
                      // the child around the parent.
                      auto& parent = at(w, "parent", {6, 0, 0});
                      parent.setRotation(turn(20, {0, 1, 0}));
                      parent.setLocalScale({1.5f, 1.5f, 1.5f});
                      auto& child = at(w, "child", {6, 0.3f, 0.5f}, &parent);
                      auto& b = child.addComponent<BoxCollider>();
                      // The offset is in the node's own space. Scaled by 1.5 and turned by 20
                      // degrees it becomes 0.3 m along (0.94, 0, -0.34), which moves the box's
                      // centre to about (6.28, 0.3, 0.40).
                      b.setCenter({0.2f, 0, 0});
                  },
                  {0, 0.5f, 0.3f}, kX, kUnlimited, kAllLayers,
                  "child", 5.448326f, {5.448326f, 0.5f, 0.3f}, {-0.9396927f, 0, 0.34202f}},
        TableCase{"boxGrazedJustInsideTop", [](World& w) { boxAt(w, "box", {5, 0, 0}); },
                  {0, 0.499f, 0}, kX, kUnlimited, kAllLayers,  // cast: 2.0 mm short
                  "box", 4.531112f, {4.531112f, 0.499f, 0}, {-0.2222034f, 0.9750003f, 0}},
        TableCase{"boxGrazedJustAboveTop", [](World& w) { boxAt(w, "box", {5, 0, 0}); },
                  {0, 0.501f, 0}, kX, kUnlimited, kAllLayers, nullptr, 0, {}, {}},
        TableCase{"boxRoundedEdge", [](World& w) { boxAt(w, "box", {5, 0, 0}); },
                  {0, 0.49f, 0}, kX, kUnlimited, kAllLayers,  // cast: 1.0 mm short
                  "box", 4.513543f, {4.513543f, 0.49f, 0}, {-0.6614376f, 0.7500002f, 0}},
        TableCase{"boxRoundedCorner", [](World& w) { boxAt(w, "box", {5, 0, 0}); },
                  {0, 0.485f, 0.48f}, kX, kUnlimited, kAllLayers,  // cast: 1.6 mm short
                  "box", 4.516021f, {4.516021f, 0.485f, 0.48f}, {-0.5994788f, 0.6250004f, 0.4999997f}},
        TableCase{"thinBoxEdge", [](World& w) { boxAt(w, "box", {5, 0, 0}, {0.04f, 2, 2}); },
                  {0, 0.995f, 0}, kX, kUnlimited, kAllLayers,  // cast: 0.02 mm short
                  "box", 4.98134f, {4.98134f, 0.995f, 0}, {-0.8660251f, 0.5000005f, 0}},
        TableCase{"sphereCentre", [](World& w) { sphereAt(w, "ball", {5, 0, 0}, 1.0f); },
                  {0, 0, 0}, kX, kUnlimited, kAllLayers, "ball", 4, {4, 0, 0}, {-1, 0, 0}},
        TableCase{"sphereOblique", [](World& w) { sphereAt(w, "ball", {5, 1, 2}, 1.5f); },
                  {0, 0, 0}, {1, 0.1f, 0.3f}, kUnlimited, kAllLayers,  // cast: 0.55 mm short
                  "ball", 4.098187f, {3.907469f, 0.3907469f, 1.172241f}, {-0.7283543f, -0.4061688f, -0.5518396f}},
        TableCase{"sphereGrazed", [](World& w) { sphereAt(w, "ball", {5, 0, 0}, 1.0f); },
                  {0, 0.999f, 0}, kX, kUnlimited, kAllLayers,  // cast: 12.7 mm short
                  "ball", 4.95529f, {4.95529f, 0.999f, 0}, {-0.04470989f, 0.999f, 0}},
        TableCase{"sphereJustMissed", [](World& w) { sphereAt(w, "ball", {5, 0, 0}, 1.0f); },
                  {0, 1.001f, 0}, kX, kUnlimited, kAllLayers, nullptr, 0, {}, {}},
        TableCase{"sphereOnScaledNode",
                  [](World& w) {
                      auto& s = sphereAt(w, "ball", {5, 0, 0}, 0.5f);
                      // An uneven scale does not make an ellipsoid: the largest factor scales the
                      // radius, so 0.5 x 2.5 = 1.25 m. The normal confirms it, with z = 0.4 / 1.25
                      // = 0.32.
                      s.node().setLocalScale({1, 2.5f, 1});
                      // The offset does follow the scale of its own axis: 0.2 x 2.5 lifts the
                      // centre to y = 0.5, hence the normal's y of (0.3 - 0.5) / 1.25 = -0.16.
                      s.setCenter({0, 0.2f, 0});
                  },
                  {0, 0.3f, 0.4f}, kX, kUnlimited, kAllLayers,  // cast: 0.12 mm short
                  "ball", 3.832738f, {3.832738f, 0.3f, 0.4f}, {-0.9338094f, -0.16f, 0.32f}},
        TableCase{"capsuleSide", [](World& w) { capsuleAt(w, "pill", {5, 0, 0}, 0.4f, 1.8f); },
                  {0, 0.3f, 0.1f}, kX, kUnlimited, kAllLayers,
                  "pill", 4.612693f, {4.612693f, 0.3f, 0.1f}, {-0.9682472f, 0, 0.2499947f}},
        TableCase{"capsuleCapFromAbove", [](World& w) { capsuleAt(w, "pill", {5, 0, 0}, 0.4f, 1.8f); },
                  {5.1f, 10, -0.2f}, {0, -1, 0}, kUnlimited, kAllLayers,
                  "pill", 9.168337f, {5.1f, 0.8316631f, -0.2f}, {0.2499993f, 0.8291569f, -0.499999f}},
        TableCase{"capsuleCapOblique", [](World& w) { capsuleAt(w, "pill", {5, 0, 0}, 0.4f, 1.8f); },
                  {0, 2, 0}, {5, -1.45f, 0.1f}, kUnlimited, kAllLayers,  // cast: 0.02 mm short
                  "pill", 4.834725f, {4.642554f, 0.6536591f, 0.09285109f}, {-0.8936146f, 0.3841482f, 0.2321277f}},
        TableCase{"capsuleTurnedAndScaled",
                  [](World& w) {
                      auto& c = capsuleAt(w, "pill", {5, 0.5f, 0}, 0.3f, 2.0f);
                      c.node().setRotation(turn(60, {1, 0, 1}));
                      // The capsule stays round, with the larger of the two sideways factors on
                      // its radius: the expected point lies 0.3 x 1.5 = 0.45 m from the turned
                      // axis.
                      c.node().setLocalScale({1.5f, 1.2f, 1.0f});
                  },
                  {0, 0.2f, 0.1f}, kX, kUnlimited, kAllLayers,  // cast: 0.41 mm short
                  "pill", 4.657819f, {4.657819f, 0.2f, 0.1f}, {-0.5960417f, -0.8008659f, 0.05786256f}},
        TableCase{"capsuleAsSphere", [](World& w) { capsuleAt(w, "pill", {5, 0, 0}, 0.6f, 0.8f); },
                  {0, 0.25f, 0}, kX, kUnlimited, kAllLayers,  // cast: 0.25 mm short
                  "pill", 4.454565f, {4.454565f, 0.25f, 0}, {-0.9090593f, 0.4166667f, 0}},
        TableCase{"startInsideBox",
                  [](World& w) {
                      // A shape that holds the ray's origin is not reported, neither at distance 0
                      // nor where the ray leaves it. The hit is the next box, whose face at 4.5 is
                      // 4.3 m from x = 0.2.
                      boxAt(w, "inner", {0, 0, 0}, glm::vec3(2.0f));
                      boxAt(w, "behind", {5, 0, 0});
                  },
                  {0.2f, 0.1f, 0}, kX, kUnlimited, kAllLayers, "behind", 4.3f, {4.5f, 0.1f, 0}, {-1, 0, 0}},
        TableCase{"startInsideSphere",
                  [](World& w) {
                      sphereAt(w, "inner", {0, 0, 0}, 1.0f);
                      boxAt(w, "behind", {5, 0, 0});
                  },
                  {0, 0, 0}, kX, kUnlimited, kAllLayers, "behind", 4.5f, {4.5f, 0, 0}, {-1, 0, 0}},
        TableCase{"startInsideCapsule",
                  [](World& w) {
                      // The ray runs along the capsule's axis and leaves through its cap at y = 1
                      // without a hit. The ball's underside at y = 5 is 4.8 m from the start.
                      capsuleAt(w, "inner", {0, 0, 0}, 0.5f, 2.0f);
                      sphereAt(w, "behind", {0, 6, 0}, 1.0f);
                  },
                  {0, 0.2f, 0}, {0, 1, 0}, kUnlimited, kAllLayers, "behind", 4.800001f, {0, 5, 0}, {0, -1, 0}},
        TableCase{"triggerInFront",
                  [](World& w) {
                      // The zone's near face at x = 2 lies on the ray, but triggers are passed
                      // over by this query.
                      boxAt(w, "zone", {3, 0, 0}, glm::vec3(2.0f)).setTrigger(true);
                      boxAt(w, "wall", {6, 0, 0});
                  },
                  {0, 0, 0}, kX, kUnlimited, kAllLayers, "wall", 5.5f, {5.5f, 0, 0}, {-1, 0, 0}},
        TableCase{"disabledInFront",
                  [](World& w) {
                      // Switches off the collider alone, while inactiveInFront switches off the
                      // whole node; rays must ignore both.
                      boxAt(w, "off", {3, 0, 0}).setEnabled(false);
                      sphereAt(w, "wall", {6, 0, 0}, 0.5f);
                  },
                  {0, 0, 0}, kX, kUnlimited, kAllLayers, "wall", 5.5f, {5.5f, 0, 0}, {-1, 0, 0}},
        TableCase{"inactiveInFront",
                  [](World& w) {
                      boxAt(w, "asleep", {3, 0, 0}).node().setActive(false);
                      capsuleAt(w, "wall", {6, 0, 0}, 0.5f, 2.0f);
                  },
                  {0, 0, 0}, kX, kUnlimited, kAllLayers, "wall", 5.5f, {5.5f, 0, 0}, {-1, 0, 0}},
        TableCase{"maskedOutInFront",
                  [](World& w) {
                      // Layer 4 is outside the mask 1u << 2, so the nearer box is skipped and the
                      // one on layer 2 is hit.
                      boxAt(w, "masked", {3, 0, 0}).layer = 4;
                      boxAt(w, "wall", {6, 0, 0}).layer = 2;
                  },
                  {0, 0, 0}, kX, kUnlimited, 1u << 2, "wall", 5.5f, {5.5f, 0, 0}, {-1, 0, 0}},
        TableCase{"maskedOutEverything", [](World& w) { boxAt(w, "masked", {3, 0, 0}).layer = 4; },
                  {0, 0, 0}, kX, kUnlimited, 1u << 2, nullptr, 0, {}, {}},
        TableCase{"beyondMaxDistance", [](World& w) { boxAt(w, "box", {5, 0, 0}); },
                  {0, 0, 0}, kX, 4.4f, kAllLayers, nullptr, 0, {}, {}},
        TableCase{"nearestOfMany",
                  [](World& w) {
                      // The boxes come nearer by 1 m each and cycle through z = -1, 0 and 1.
                      // Number 10 stands at x = 10, z = 0 and is hit on its face at 9.6. Number 11
                      // is nearer still, at x = 9, but its z = 1 keeps it off the ray. The ray
                      // also crosses boxes further back, such as number 7 at x = 13, so the answer
                      // depends on choosing the nearest and not on the order of creation.
                      for (int i = 0; i < 12; ++i)
                          boxAt(w, i == 10 ? "nearest" : "other", {20.0f - float(i), 0, float(i % 3) - 1.0f},
                                glm::vec3(0.8f));
                  },
                  {0, 0.1f, -0.2f}, {1, 0, 0.02f}, kUnlimited, kAllLayers,
                  "nearest", 9.601919f, {9.6f, 0.1f, -0.008000001f}, {-1, 0, 0}},
        TableCase{"bodyChildShape",
                  [](World& w) {
                      auto& crate = at(w, "crate", {5, 0, 0});
                      auto& rb = crate.addComponent<Rigidbody>();
                      // Keeps the crate from falling during the step that comes before the ray.
                      rb.useGravity = false;
                      crate.setRotation(turn(15, {0, 1, 0}));
                      crate.addComponent<BoxCollider>();
                      // Placed after the crate has been turned, so these world coordinates hold.
                      auto& handle = at(w, "handle", {4.2f, 0.3f, 0}, &crate);
                      // The ray touches this sphere at 4.2 - sqrt(0.25² - 0.05²) = 3.95505, ahead
                      // of the crate's own face at about 4.48. The expected node is still the
                      // crate, because a hit on a shape belonging to a body names the body's node.
                      handle.addComponent<SphereCollider>().setRadius(0.25f);
                  },
                  {0, 0.35f, 0}, kX, kUnlimited, kAllLayers,
                  "crate", 3.95505f, {3.95505f, 0.35f, 0}, {-0.9797962f, 0.1999989f, 0}}),
    [](const auto& c) { return std::string(c.param.label); });

}  // namespace
