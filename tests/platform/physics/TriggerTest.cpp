/*
 * Exercises trigger colliders: which overlaps count as an entry, which nodes are told, in what
 * order and how often. A test moves nodes by hand or through a body's velocity, steps physics, and
 * compares a journal of lines such as "zone<ball", meaning that zone heard of ball, with what it
 * expects. The recorders of a test share that one journal, so it shows the order of delivery
 * across nodes. It grows until it is cleared, so setup steps are followed by a clear before the
 * step under test.
 */
#include "PhysicsFixture.h"

#include "platform/core/SceneNode.h"

#include <ostream>

using namespace engine;
using physics_test::Journal;
using physics_test::PhysicsFixture;
using physics_test::TriggerRecorder;

namespace {

// A 2 m trigger cube "zone" at the origin and a ball of radius 0.5 that the
// test moves by hand, starting well outside.
class PhysicsTriggerTest : public PhysicsFixture {
protected:
    // The colliders are references and must be bound here. The journal is declared before them, so
    // it already exists when the recorders take it.
    PhysicsTriggerTest() : zone(box("zone", {0.0f, 0.0f, 0.0f}, glm::vec3(2.0f))), ball(sphere("ball", kOutside)) {
        zone.setTrigger(true);
        zoneRecorder = &zone.node().addComponent<TriggerRecorder>(journal);
        ballRecorder = &ball.node().addComponent<TriggerRecorder>(journal);
    }

    // Moves the ball, runs one step and returns what was reported in it.
    Journal moveBallAndStep(glm::vec3 position) {
        ball.node().setPosition(position);
        // Cleared after the move and before the step, so the copy returned holds the entries of
        // this one step.
        journal.clear();
        steps(1);
        return journal;
    }

    static constexpr glm::vec3 kOutside{-5.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 kInside{0.0f, 0.0f, 0.0f};
    Journal journal;
    BoxCollider& zone;
    SphereCollider& ball;
    // Lets a test set `then`, which runs inside the zone's handler with the collider that entered.
    TriggerRecorder* zoneRecorder = nullptr;
    TriggerRecorder* ballRecorder = nullptr;
};

// The trigger's node hears first, then the node that entered.
const Journal kEntered{"zone<ball", "ball<zone"};

// Staying inside is silent, and so is leaving. Leaving still ends the pair, which is why the last
// move in counts as a new entry.
TEST_F(PhysicsTriggerTest, EntryIsReportedOnceToBothSides) {
    EXPECT_EQ(moveBallAndStep(kOutside), Journal{});
    EXPECT_EQ(moveBallAndStep(kInside), kEntered);
    EXPECT_EQ(moveBallAndStep(kInside), Journal{});
    EXPECT_EQ(moveBallAndStep({0.3f, 0.2f, 0.0f}), Journal{});  // moving about inside
    EXPECT_EQ(moveBallAndStep(kOutside), Journal{});
    EXPECT_EQ(moveBallAndStep(kInside), kEntered);
}

struct PlaceCase {
    const char* label;
    glm::vec3 ball;
    bool overlaps;
    // Names the case in test listings instead of dumping its bytes.
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.label; }
};

class PhysicsTriggerPlacementTest : public PhysicsTriggerTest, public ::testing::WithParamInterface<PlaceCase> {};

// The zone's faces are at ±1; the ball reaches 0.5 from its centre.
TEST_P(PhysicsTriggerPlacementTest, OnlyARealOverlapEnters) {
    const auto& c = GetParam();
    EXPECT_EQ(moveBallAndStep(c.ball), c.overlaps ? kEntered : Journal{});
}

// At x = -1.55 the ball reaches -1.05, just short of the face at -1; at -1.45 it reaches -0.95. At
// the corner the distance from (1, 1) decides: 1.4 gives 0.57, more than the radius of 0.5, and
// 1.3 gives 0.42.
INSTANTIATE_TEST_SUITE_P(Places, PhysicsTriggerPlacementTest,
                         ::testing::Values(PlaceCase{"justApart", {-1.55f, 0, 0}, false},
                                           PlaceCase{"justIn", {-1.45f, 0, 0}, true},
                                           PlaceCase{"deepInside", {0.1f, 0, 0}, true},
                                           PlaceCase{"otherSide", {1.45f, 0, 0}, true},
                                           // Bounding boxes overlap at the corner; the shapes do not.
                                           PlaceCase{"offTheCorner", {1.4f, 1.4f, 0}, false},
                                           PlaceCase{"onTheCorner", {1.3f, 1.3f, 0}, true}),
                         [](const auto& c) { return std::string(c.param.label); });

// The journal is not cleared on the way, so a pair reported again on a later step would show.
// Ending beyond x = 3 proves that the trigger did not stop the ball, which leaves the zone at x =
// 1.5.
TEST_F(PhysicsTriggerTest, BodyMovedBySimulationEntersOnceWhilePassingThrough) {
    weightless(ball.node()).setVelocity({5.0f, 0.0f, 0.0f});  // through the zone in about 0.6 s
    steps(100);
    EXPECT_EQ(journal, kEntered);
    EXPECT_GT(ball.node().position().x, 3.0f);
}

// Disabling the collider and deactivating its node both drop the pair, so coming back at the same
// spot is an entry although nothing moved.
TEST_F(PhysicsTriggerTest, ColliderEnabledAgainInsideEntersAgain) {
    moveBallAndStep(kInside);
    ball.setEnabled(false);
    EXPECT_EQ(moveBallAndStep(kInside), Journal{});
    ball.setEnabled(true);
    EXPECT_EQ(moveBallAndStep(kInside), kEntered);
    ball.node().setActive(false);
    steps(1);
    ball.node().setActive(true);
    EXPECT_EQ(moveBallAndStep(kInside), kEntered);
}

// The same overlap gives kEntered elsewhere; only the ball's trigger flag differs here.
TEST_F(PhysicsTriggerTest, TriggersDoNotReportEachOther) {
    ball.setTrigger(true);
    EXPECT_EQ(moveBallAndStep(kInside), Journal{});
}

// The second box is solid and sits on the zone's own node. The ball stays outside, so that pair is
// all that could be reported.
TEST_F(PhysicsTriggerTest, CollidersOfTheSameNodeDoNotReportEachOther) {
    zone.node().addComponent<BoxCollider>();
    EXPECT_EQ(moveBallAndStep(kOutside), Journal{});
}

// The ball stays at rest and has no body, so the trigger's own move must be enough to find the
// overlap.
TEST_F(PhysicsTriggerTest, StaticColliderIsEnteredWhenTheTriggerMovesOntoIt) {
    moveBallAndStep(kOutside);
    zone.node().setPosition(kOutside);
    journal.clear();
    steps(1);
    EXPECT_EQ(journal, kEntered);
}

// A trigger is only tested again when something about it changed: pairs
// nobody touched must carry over, and what did change must still be seen.
TEST_F(PhysicsTriggerTest, IdlePairsCarryOverWhileOthersComeAndGo) {
    EXPECT_EQ(moveBallAndStep(kInside), kEntered);
    auto& crate = box("crate", {-4.0f, 0.0f, 0.0f});
    crate.node().addComponent<TriggerRecorder>(journal);
    journal.clear();
    steps(3);
    crate.node().setPosition({1.51f, 1.51f, 0.0f});  // bounds overlap the zone's, the shapes do not
    steps(2);
    EXPECT_EQ(journal, Journal{});
    // The crate's centre is now inside the zone. Its pair must appear once in two steps, without
    // the ball's older pair being reported again.
    crate.node().setPosition({0.5f, 0.5f, 0.0f});
    steps(2);
    EXPECT_EQ(journal, (Journal{"zone<crate", "crate<zone"}));
    EXPECT_EQ(moveBallAndStep(kOutside), Journal{});
    EXPECT_EQ(moveBallAndStep(kInside), kEntered);
}

// At x = -1.7 the ball reaches -1.2 and misses the zone. Later the zone shrinks to faces at ±0.25,
// away from the ball's -0.7, and the step in between lets the pair end before the zone grows back.
// The centre offset of -1 then pulls the ball's reach back to -1.7.
TEST_F(PhysicsTriggerTest, ShapesGrowingIntoAnIdleTriggerEnter) {
    EXPECT_EQ(moveBallAndStep({-1.7f, 0.0f, 0.0f}), Journal{});
    ball.setRadius(1.0f);  // now reaches x = -0.7
    journal.clear();
    steps(1);
    EXPECT_EQ(journal, kEntered);
    zone.setSize(glm::vec3(0.5f));
    steps(1);
    zone.setSize(glm::vec3(2.0f));
    journal.clear();
    steps(1);
    EXPECT_EQ(journal, kEntered);
    ball.setCenter({-1.0f, 0.0f, 0.0f});  // out again
    steps(1);
    ball.setCenter({0.0f, 0.0f, 0.0f});
    journal.clear();
    steps(1);
    EXPECT_EQ(journal, kEntered);
}

TEST_F(PhysicsTriggerTest, BodyNodeHearsAboutItsChildCollider) {
    auto& player = node("player", {-5.0f, 0.0f, 0.0f});
    player.addComponent<TriggerRecorder>(journal);
    weightless(player);
    auto& feet = node("feet", {-5.0f, -3.0f, 0.0f}, &player);
    feet.addComponent<SphereCollider>();
    feet.addComponent<TriggerRecorder>(journal);
    steps(1);
    journal.clear();

    player.setPosition({0.0f, 3.0f, 0.0f});  // feet now at the origin
    steps(1);
    // The collider is on the child and the body on its parent, so both nodes are told, the
    // collider's node first. The zone hears once, of the collider's node.
    EXPECT_EQ(journal, (Journal{"zone<feet", "feet<zone", "player<zone"}));
}

TEST_F(PhysicsTriggerTest, TriggerCarriedByABodyFollowsIt) {
    auto& carrier = node("carrier", {-10.0f, 0.0f, 0.0f});
    weightless(carrier).setVelocity({0.0f, 0.0f, 10.0f});
    auto& sensor = carrier.addComponent<SphereCollider>();
    sensor.setTrigger(true);
    carrier.addComponent<TriggerRecorder>(journal);
    box("wall", {-10.0f, 0.0f, 3.0f});
    steps(30);
    // The wall has no recorder, so the trigger's side is the only line, and one line for the whole
    // ride means no repeats.
    EXPECT_EQ(journal, (Journal{"carrier<wall"}));
    EXPECT_EQ(sensor.attachedRigidbody(), carrier.getComponent<Rigidbody>());
}

TEST_F(PhysicsTriggerTest, EntriesOfOneStepComeInCreationOrder) {
    // "late" is created after "zone" but named to sort first.
    auto& late = box("a-late", {0.5f, 0.0f, 0.0f});
    late.setTrigger(true);
    late.node().addComponent<TriggerRecorder>(journal);
    auto& other = sphere("other", kOutside);
    other.node().addComponent<TriggerRecorder>(journal);
    steps(1);
    journal.clear();
    ball.node().setPosition({0.3f, 0.0f, 0.0f});
    other.node().setPosition({0.3f, 0.0f, 0.2f});
    steps(1);
    // Entries go by trigger, oldest first, and within a trigger by the age of the collider that
    // entered. Ball and other overlap too, but neither is a trigger, so they add no line.
    EXPECT_EQ(journal, (Journal{"zone<ball", "ball<zone", "zone<other", "other<zone", "a-late<ball", "ball<a-late",
                                "a-late<other", "other<a-late"}));
}

TEST_F(PhysicsTriggerTest, DestroyingBothNodesFromTheHandlerIsSafe) {
    // Runs while the entry is still being handed out, and destroys both the collider that entered
    // and the trigger reporting it.
    zoneRecorder->then = [this](Collider& other) {
        other.node().destroy();
        zone.node().destroy();
    };
    EXPECT_EQ(moveBallAndStep(kInside), kEntered);  // the other side is still told
    EXPECT_EQ(world.findByName("ball"), nullptr);
    EXPECT_EQ(world.findByName("zone"), nullptr);
    EXPECT_EQ(physics.colliderCount(), 0u);
    RaycastHit hit;
    EXPECT_FALSE(physics.raycast({-5, 0, 0}, {1, 0, 0}, hit));
    steps(3);
}

// The second box is newer than the zone, so its turn comes after the zone's handler has destroyed
// the ball. That pair is dropped, yet the ball still hears of the zone.
TEST_F(PhysicsTriggerTest, NodeDueForDestructionEntersNoFurtherTriggers) {
    auto& second = box("second", {0.0f, 0.0f, 0.0f}, glm::vec3(2.0f));
    second.setTrigger(true);
    second.node().addComponent<TriggerRecorder>(journal);
    zoneRecorder->then = [](Collider& other) { other.node().destroy(); };
    EXPECT_EQ(moveBallAndStep(kInside), kEntered);
}

// Deactivation takes the ball out of physics, but the entry under way is still delivered to both
// sides. Coming back then counts as a new entry.
TEST_F(PhysicsTriggerTest, HandlerThatDeactivatesTheBallStillLetsTheBallHear) {
    zoneRecorder->then = [](Collider& other) { other.node().setActive(false); };
    EXPECT_EQ(moveBallAndStep(kInside), kEntered);
    EXPECT_FALSE(ball.inPhysicsWorld());
    ball.node().setActive(true);
    EXPECT_EQ(moveBallAndStep(kInside), kEntered);
}

TEST_F(PhysicsTriggerTest, ContentErrorInAHandlerIsLoggedAndTheRestAreStillTold) {
    struct Broken : Component {
        void onTriggerEnter(Collider&) override { throw ContentError("target is not set"); }
    };
    zone.node().addComponent<Broken>();
    // Recorders were added first, so they are told first; one after the broken one shows the walk goes on.
    zone.node().addComponent<TriggerRecorder>(journal);
    LogCapture capture(log);
    // The zone's two recorders stand before and after the broken component, so two "zone<ball"
    // lines show that the throw cost only its own handler. The ball's side follows as usual.
    EXPECT_EQ(moveBallAndStep(kInside), (Journal{"zone<ball", "zone<ball", "ball<zone"}));
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_NE(capture.errors()[0].text.find("onTriggerEnter"), std::string::npos);
    EXPECT_NE(capture.errors()[0].text.find("target is not set"), std::string::npos);
}

TEST_F(PhysicsTriggerTest, SceneLoadLeavesNothingBehind) {
    world.registerScene("level", [](World& w) {
        auto& n = w.createNode("pad");
        n.addComponent<BoxCollider>();
    });
    world.registerScene("empty", [](World&) {});
    world.loadSceneNow("level");
    RaycastHit hit;
    EXPECT_TRUE(physics.raycast({0, 5, 0}, {0, -1, 0}, hit));
    world.loadSceneNow("empty");
    // Zero covers the fixture's zone and ball as well as the pad from "level".
    EXPECT_EQ(physics.colliderCount(), 0u);
    EXPECT_FALSE(physics.raycast({0, 5, 0}, {0, -1, 0}, hit));
    steps(2);
}

}  // namespace
