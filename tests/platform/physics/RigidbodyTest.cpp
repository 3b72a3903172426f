/*
 * Advances rigidbodies by fixed steps and compares their velocity and position with values worked
 * out for a step of 0.02 s. The tests cover gravity, drag, forces, contact, sleep, kinematic
 * bodies and leaving and re-entering the physics world. The sums rest on one order: a step first
 * changes the velocity, then moves the body by the new velocity. The later part deals with bodies
 * that have no shape, which are moved on a separate path and must behave like bodies with one
 * until they gain a shape and collide.
 */
#include "PhysicsFixture.h"

#include "platform/core/SceneNode.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <ostream>
#include <string>

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

// The expected values are computed from these two constants, not read from the world, so they must
// match the step length and gravity the fixture's world runs with.
constexpr float kDt = 0.02f;
constexpr float kG = 9.81f;

class PhysicsRigidbodyTest : public PhysicsFixture {};

class PhysicsFallTest : public PhysicsFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PhysicsFallTest, VelocityIsGravityTimesElapsedTime) {
    const int n = GetParam();
    auto& ball = node("ball", {0.0f, 100.0f, 0.0f});
    auto& rb = ball.addComponent<Rigidbody>();
    steps(n);
    // The tolerance grows with the number of steps, since each step adds its own rounding error.
    EXPECT_NEAR(rb.velocity().y, -kG * kDt * float(n), 1e-4f * float(n));
    EXPECT_FLOAT_EQ(rb.velocity().x, 0.0f);
    // Each step moves by the velocity it ends with.
    const float fallen = kG * kDt * kDt * float(n) * float(n + 1) / 2.0f;
    // For n = 10 the sum is 0.003924 * 55 = 0.2158. The textbook g * t * t / 2 would give 0.1962,
    // a gap far wider than the tolerance, so this pins down the order of velocity and position
    // updates.
    EXPECT_NEAR(ball.position().y, 100.0f - fallen, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Steps, PhysicsFallTest, ::testing::Values(1, 10, 50));

struct DragCase {
    float drag;
    bool gravity;
    glm::vec3 expected;  // velocity after one step from (6, 4, -2)

    friend void PrintTo(const DragCase& c, std::ostream* os) {
        *os << "drag " << c.drag << (c.gravity ? " with gravity" : "");
    }
};

class PhysicsDragTest : public PhysicsFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PhysicsDragTest, OneStepScalesTheStartingVelocity) {
    const auto [drag, gravity, expected] = GetParam();
    auto& n = node("n", {0.0f, 50.0f, 0.0f});
    auto& rb = n.addComponent<Rigidbody>();
    // Drag, gravity and velocity are all in place before the first step, so that one step shows
    // their combined effect.
    rb.drag = drag;
    rb.useGravity = gravity;
    rb.setVelocity({6.0f, 4.0f, -2.0f});
    steps(1);
    EXPECT_NEAR(rb.velocity().x, expected.x, 1e-4f);
    EXPECT_NEAR(rb.velocity().y, expected.y, 1e-4f);
    EXPECT_NEAR(rb.velocity().z, expected.z, 1e-4f);
}

// A step keeps 1 - drag * 0.02 of the velocity, never less than nothing: drag 1 keeps 0.98 (6
// becomes 5.88), 50 keeps 0, and 200 would give -3 but must stop the body, not reverse it. The
// last case fixes the order: 4 * 0.96 - 0.1962 = 3.6438, so drag does not touch the gravity added
// in the same step.
INSTANTIATE_TEST_SUITE_P(Drags, PhysicsDragTest,
                         ::testing::Values(DragCase{0.0f, false, {6.0f, 4.0f, -2.0f}},
                                           DragCase{1.0f, false, {5.88f, 3.92f, -1.96f}},
                                           DragCase{10.0f, false, {4.8f, 3.2f, -1.6f}},
                                           DragCase{49.0f, false, {0.12f, 0.08f, -0.04f}},
                                           DragCase{50.0f, false, {0.0f, 0.0f, 0.0f}},
                                           DragCase{200.0f, false, {0.0f, 0.0f, 0.0f}},
                                           DragCase{2.0f, true, {5.76f, 3.6438f, -1.92f}}));

TEST_F(PhysicsRigidbodyTest, DragKeepsActingStepAfterStep) {
    auto& rb = weightless(node("n", {}));
    rb.drag = 5.0f;
    rb.setVelocity({10.0f, 0.0f, 0.0f});
    steps(10);
    // A smooth exponential decay would end at about 3.68, so this also tells the per-step factor
    // from that formula.
    EXPECT_NEAR(rb.velocity().x, 3.4867844f, 1e-3f);  // 10 m/s, kept 0.9 of it ten times
}

struct ForceCase {
    ForceMode mode;
    float amount;
    float mass;
    // Zero for the modes that wait for the next step, the full change for those that act at once.
    float immediateDv;  // before any step
    float steppedDv;    // after one step

    friend void PrintTo(const ForceCase& c, std::ostream* os) {
        *os << "mode " << static_cast<int>(c.mode) << ", " << c.amount << " on " << c.mass << " kg";
    }
};

class PhysicsForceModeTest : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForceModeTest, ChangesVelocityAsDocumented) {
    const auto c = GetParam();
    auto& rb = weightless(node("n", {}), c.mass);
    // One step beforehand, so the force reaches a body that is already being simulated.
    steps(1);
    rb.addForce({c.amount, 0.0f, 0.0f}, c.mode);
    EXPECT_NEAR(rb.velocity().x, c.immediateDv, 1e-5f);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, c.steppedDv, 1e-5f);
    steps(3);  // nothing is left over for later steps
    EXPECT_NEAR(rb.velocity().x, c.steppedDv, 1e-5f);
}

// Force divides by mass and spreads over the step: 10 / 2 * 0.02 = 0.1. Acceleration ignores the
// mass: 10 * 0.02 = 0.2. Impulse divides by mass but not by time: 10 / 4 = 2.5. VelocityChange is
// taken as it is.
INSTANTIATE_TEST_SUITE_P(Modes, PhysicsForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 10.0f, 2.0f, 0.0f, 10.0f / 2.0f * kDt},
                                           ForceCase{ForceMode::Acceleration, 10.0f, 2.0f, 0.0f, 10.0f * kDt},
                                           ForceCase{ForceMode::Impulse, 10.0f, 4.0f, 2.5f, 2.5f},
                                           ForceCase{ForceMode::VelocityChange, 3.0f, 4.0f, 3.0f, 3.0f}));

TEST_F(PhysicsRigidbodyTest, ForceWaitsThroughFramesWithoutAFixedStepAndActsOnce) {
    auto& rb = weightless(node("n", {}), 2.0f);
    world.tick(0.01);  // half a step: no physics yet
    rb.addForce({10.0f, 0.0f, 0.0f});
    rb.addForce({0.0f, 0.0f, -4.0f});  // forces of one step add up
    // The frames so far add up to 0.01 + 0.005 + 0.004 = 0.019 s, just short of a step, so the
    // forces must be held across several frames without being lost or applied.
    world.tick(0.005);
    world.tick(0.004);
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
    world.tick(0.001);  // the step runs here
    EXPECT_NEAR(rb.velocity().x, 10.0f / 2.0f * kDt, 1e-5f);
    EXPECT_NEAR(rb.velocity().z, -4.0f / 2.0f * kDt, 1e-5f);
    const glm::vec3 after = rb.velocity();
    // Two more steps without a new force: a force that was not cleared after use would show up
    // here as further speed.
    steps(2);
    EXPECT_NEAR(glm::length(rb.velocity() - after), 0.0f, 1e-6f);
}

TEST_F(PhysicsRigidbodyTest, ForceAddedEveryFixedUpdateAccelerates) {
    struct Thruster : Component {
        Rigidbody* rb = nullptr;
        void fixedUpdate() override { rb->addForce({0.0f, 0.0f, 3.0f}); }
    };
    auto& n = node("n", {});
    auto& rb = weightless(n, 1.5f);
    // The pointer has to be set before the first fixed update, which follows it without a check.
    n.addComponent<Thruster>().rb = &rb;
    world.tick(1.0 / 60.0);  // starts; no step yet
    steps(20);
    // Each step adds 3 / 1.5 * 0.02 = 0.04, so 20 steps give 0.8. This needs fixedUpdate to run
    // before the simulation of the same step; one force arriving late would leave 0.76.
    EXPECT_NEAR(rb.velocity().z, 20.0f * 3.0f / 1.5f * kDt, 1e-4f);
}

TEST_F(PhysicsRigidbodyTest, NothingMovesAtTimeScaleZero) {
    auto& n = node("n", {0.0f, 10.0f, 0.0f});
    auto& rb = n.addComponent<Rigidbody>();
    rb.setVelocity({1.0f, 0.0f, 0.0f});
    world.setTimeScale(0.0);
    rb.addForce({100.0f, 0.0f, 0.0f});
    // Half a second of frames, many steps' worth at normal speed. The checks below are exact
    // because no step may have touched the body.
    for (int i = 0; i < 30; ++i) world.tick(1.0 / 60.0);
    EXPECT_EQ(n.position(), glm::vec3(0.0f, 10.0f, 0.0f));
    EXPECT_EQ(rb.velocity(), glm::vec3(1.0f, 0.0f, 0.0f));
    world.setTimeScale(1.0);
    steps(1);  // the force was kept for the first step that runs
    // The x axis alone is compared, since gravity also acts in this step, along y. The expected 1
    // + 100 * 0.02 = 3 takes the default mass as 1.
    EXPECT_NEAR(rb.velocity().x, 1.0f + 100.0f * kDt, 1e-4f);
}

TEST_F(PhysicsRigidbodyTest, LandsOnAStaticFloorAndRests) {
    box("floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    auto& ball = node("ball", {0.0f, 3.0f, 0.0f});
    ball.addComponent<SphereCollider>().setRadius(0.5f);
    auto& rb = ball.addComponent<Rigidbody>();
    // Three seconds; the drop of 2.5 to the floor takes about 0.7, which leaves time to settle.
    // The floor's top is at -0.5 + 0.5 = 0, so the ball's centre rests one radius above it.
    steps(150);
    EXPECT_NEAR(ball.position().y, 0.5f, 0.05f);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsRigidbodyTest, SleepingBodyWakesForANewVelocity) {
    box("floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    auto& crate = node("crate", {0.0f, 0.5f, 0.0f});
    crate.addComponent<BoxCollider>();
    auto& rb = crate.addComponent<Rigidbody>();
    // Five seconds at rest, enough to fall asleep. Without the ASSERT below, the test could pass
    // on a body that was awake all along.
    steps(250);
    ASSERT_TRUE(rb.isSleeping());
    rb.setVelocity({0.0f, 5.0f, 0.0f});
    steps(5);
    // Five steps at 5 m/s less gravity rise by about 0.44, from 0.5 to 0.94. A body left asleep
    // would still be at 0.5.
    EXPECT_GT(crate.position().y, 0.9f);
    EXPECT_FALSE(rb.isSleeping());
}

TEST_F(PhysicsRigidbodyTest, MovingTheNodeTeleportsTheBodyAndKeepsItsVelocity) {
    auto& n = node("n", {});
    auto& rb = weightless(n);
    rb.setVelocity({2.0f, 0.0f, 0.0f});
    steps(5);
    // Sets x back to 0 as well, so the next step has to start from the node's place: x ends at 2 *
    // 0.02 = 0.04, without the 0.2 travelled before.
    n.setPosition({0.0f, 0.0f, 30.0f});
    steps(1);
    EXPECT_NEAR(n.position().x, 2.0f * kDt, 1e-5f);
    EXPECT_NEAR(n.position().z, 30.0f, 1e-5f);
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-5f);
}

TEST_F(PhysicsRigidbodyTest, KinematicBodyFollowsItsNodeAndPushesDynamicOnes) {
    auto& pusher = node("pusher", {-2.0f, 0.0f, 0.0f});
    pusher.addComponent<BoxCollider>();
    auto& kinematic = pusher.addComponent<Rigidbody>();
    // A kinematic body takes its place from the node, so the loop below may move the node before
    // each step without the simulation moving it back.
    kinematic.isKinematic = true;
    auto& ball = node("ball", {0.0f, 0.0f, 0.0f});
    ball.addComponent<SphereCollider>().setRadius(0.5f);
    auto& rb = weightless(ball);

    for (int i = 0; i < 40; ++i) {
        // Forty moves of 0.05 take the pusher from -2 to 0. Its face reaches the ball after 1
        // unit, halfway through, and the rest of the way is spent pushing.
        pusher.setPosition(pusher.position() + glm::vec3(0.05f, 0.0f, 0.0f));  // 2.5 m/s
        steps(1);
    }
    EXPECT_NEAR(pusher.position().x, 0.0f, 1e-4f);  // never moved by the simulation
    EXPECT_NEAR(pusher.position().y, 0.0f, 1e-6f);
    EXPECT_GT(rb.velocity().x, 1.0f);
    // Half the box and the ball's radius add up to 1, so 0.9 allows a slight overlap while still
    // showing that the ball was kept in front.
    EXPECT_GT(ball.position().x, pusher.position().x + 0.9f);
}

TEST_F(PhysicsRigidbodyTest, FieldsChangedAtRunTimeTakeEffect) {
    auto& n = node("n", {0.0f, 10.0f, 0.0f});
    auto& rb = n.addComponent<Rigidbody>();
    // Gravity and the kinematic flag are assigned directly, with no call to announce it; the next
    // step has to notice the new value.
    rb.useGravity = false;
    steps(3);
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
    rb.useGravity = true;
    steps(1);
    EXPECT_NEAR(rb.velocity().y, -kG * kDt, 1e-5f);
    rb.isKinematic = true;
    steps(3);
    // Becoming kinematic drops the speed gained from gravity instead of keeping it for later.
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
    const glm::vec3 held = n.position();
    steps(3);
    EXPECT_EQ(n.position(), held);
}

TEST_F(PhysicsRigidbodyTest, DisabledBodyLeavesTheWorldAndComesBackAtRest) {
    auto& n = node("n", {0.0f, 10.0f, 0.0f});
    auto& rb = n.addComponent<Rigidbody>();
    steps(10);
    rb.setEnabled(false);
    // Checked before another step: disabling takes the body out at once.
    EXPECT_FALSE(rb.inPhysicsWorld());
    const glm::vec3 held = n.position();
    steps(5);
    EXPECT_EQ(n.position(), held);
    rb.setEnabled(true);
    // Ten steps had brought it to about -1.96 m/s; that speed must not survive the time outside.
    // The next step therefore gives -0.1962 and not about -2.16.
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
    steps(1);
    EXPECT_NEAR(rb.velocity().y, -kG * kDt, 1e-5f);
}

TEST_F(PhysicsRigidbodyTest, VelocitySetBeforeEnteringTheWorldIsUsed) {
    auto& n = node("n", {});
    // Switched off before the body is added, so the velocity is set while there is nothing in the
    // physics world to take it and must be kept until activation.
    n.setActive(false);
    auto& rb = weightless(n);
    rb.setVelocity({0.0f, 0.0f, -4.0f});
    n.setActive(true);
    steps(1);
    EXPECT_NEAR(n.position().z, -4.0f * kDt, 1e-5f);
}

TEST_F(PhysicsRigidbodyTest, InstantiatedCopyIsABodyOfItsOwn) {
    auto& original = node("crate", {0.0f, 5.0f, 0.0f});
    original.addComponent<BoxCollider>();
    original.addComponent<Rigidbody>().useGravity = false;
    auto& copy = world.instantiate(original);
    // Moves the copy off the original, as two overlapping boxes would push each other apart and
    // spoil the exact height check.
    copy.setPosition({5.0f, 5.0f, 0.0f});
    // Changes the copy's setting alone. If the two shared state, the original would fall too.
    copy.getComponent<Rigidbody>()->useGravity = true;
    steps(5);
    EXPECT_EQ(physics.bodyCount(), 2u);
    EXPECT_EQ(original.position().y, 5.0f);
    EXPECT_LT(copy.position().y, 5.0f);
}

}  // namespace

// A body without a shape meets nothing, so the engine moves it outside
// Bullet's world. Its twin carries a small sphere far from everything, which
// keeps it in Bullet's world: both must follow the same path, step for step,
// and fall asleep in the same step.
struct TwinCase {
    const char* name;
    bool gravity;
    float drag;
    glm::vec3 launchForce;      // newtons, once, before the first step
    glm::vec3 velocity;         // m/s at the start
    glm::vec3 angularVelocity;  // rad/s at the start
    // Length of the run in fixed steps; the twins are compared after each one.
    int steps;

    friend void PrintTo(const TwinCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsShapelessTwinTest : public PhysicsFixture, public ::testing::WithParamInterface<TwinCase> {};

TEST_P(PhysicsShapelessTwinTest, MovesAndSleepsAsTheSameBodyWithAShape) {
    const TwinCase& c = GetParam();
    // At 1000 a float still resolves about 0.00006, well inside the 0.001 allowed when the offset
    // is taken off again.
    constexpr float kApart = 1000.0f;  // metres between the twins: they never meet
    constexpr float kMass = 0.05f;
    // Gives both twins the same settings from one place, so a difference between their paths can
    // come from the shape alone.
    auto make = [&](SceneNode& n) -> Rigidbody& {
        auto& rb = n.addComponent<Rigidbody>();
        rb.mass = kMass;
        rb.drag = c.drag;
        rb.useGravity = c.gravity;
        rb.setVelocity(c.velocity);
        rb.setAngularVelocity(c.angularVelocity);
        rb.addForce(c.launchForce);
        return rb;
    };
    auto& bare = node("bare", {0.0f, 0.0f, 0.0f});
    auto& solid = node("solid", {kApart, 0.0f, 0.0f});
    solid.addComponent<SphereCollider>().setRadius(0.03f);
    Rigidbody& bareBody = make(bare);
    Rigidbody& solidBody = make(solid);

    for (int i = 1; i <= c.steps; ++i) {
        steps(1);
        SCOPED_TRACE(::testing::Message() << "step " << i);
        const glm::vec3 offset = solid.position() - glm::vec3(kApart, 0.0f, 0.0f);
        // The ASSERTs end the run at the first step that differs, and the trace names it; later
        // steps would just repeat the same drift.
        ASSERT_NEAR(glm::distance(bare.position(), offset), 0.0f, 1e-3f);
        ASSERT_NEAR(glm::distance(bareBody.velocity(), solidBody.velocity()), 0.0f, 1e-3f);
        // The dot product of two unit quaternions is 1 when they are the same rotation and falls
        // as they part.
        ASSERT_NEAR(glm::dot(bare.rotation(), solid.rotation()), 1.0f, 1e-4f);
        ASSERT_EQ(bareBody.isSleeping(), solidBody.isSleeping());
    }
}

// The launch force gives 360 * 0.02 / 0.05 = 144 m/s in the first step. With drag 2 a step keeps
// 0.96, so 250 steps leave almost nothing of the speed. Tests are named by index because the case
// names contain spaces and punctuation, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Flights, PhysicsShapelessTwinTest,
    ::testing::Values(
        TwinCase{"shot: launch force, gravity, drag", true, 0.1f, {0.0f, 0.0f, -360.0f}, {}, {}, 60},
        TwinCase{"thrown upwards, no drag", true, 0.0f, {}, {3.0f, 8.0f, 0.0f}, {}, 120},
        TwinCase{"weightless, slowed by drag until it sleeps", false, 2.0f, {}, {4.0f, 0.0f, 1.0f}, {}, 250},
        TwinCase{"weightless at rest: falls asleep", false, 0.0f, {}, {}, {}, 150},
        TwinCase{"spinning", false, 0.0f, {}, {}, {0.0f, 3.0f, 1.0f}, 50}),
    [](const auto& param) { return std::string("case") + std::to_string(param.index); });

// A shapeless body falls through what it meets; given a shape it lands, and
// without it again it falls on.
TEST_F(PhysicsRigidbodyTest, ShapelessBodyCollidesOnceItHasAShapeAndNoLongerWithout) {
    box("floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    auto& ball = node("ball", {0.0f, 3.0f, 0.0f});
    ball.addComponent<Rigidbody>();
    // Ten steps drop the ball by about 0.22, to 2.78, still well above the floor, so the shape
    // added next is in time to land on it.
    steps(10);
    EXPECT_LT(ball.position().y, 3.0f);
    auto& shape = ball.addComponent<SphereCollider>();
    shape.setRadius(0.5f);
    steps(150);
    EXPECT_NEAR(ball.position().y, 0.5f, 0.05f);
    shape.setEnabled(false);
    // Free fall covers about 1.8 in 30 steps, enough to pass -0.5. The ball has been resting on
    // the floor, so losing its shape must also set it moving again.
    steps(30);
    EXPECT_LT(ball.position().y, -0.5f);
}
