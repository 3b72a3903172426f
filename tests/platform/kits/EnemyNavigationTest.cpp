// The kit's enemies moving over a level's navigation mesh: patrols, searches,
// closing in and chasing round cover, never through it.

#include "platform/kits/EnemyMotion.h"
#include "platform/kits/KitCombatLinks.h"
#include "platform/kits/KitEnemyDamage.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitPlayer.h"
#include "platform/kits/KitWeapon.h"

#include "KitTestSupport.h"
#include "NavTestLevels.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

using namespace engine;
using namespace nav_testing;

namespace {

// Eyes the test opens and shuts.
class TestEyes : public Copyable<TestEyes, KitVision> {};

// Makes enemies whose sight the test sets by hand, and a player parked far off. Each test builds
// its level, places the bodies and steps frames. Checks for bodies inside boxes add to
// framesInside, so a loop over several cases has to set that count back to zero itself or compare
// it once at the end.
class EnemyNavigationTest : public kit_testing::KitTest {
protected:
    EnemyNavigationTest() {
        player = &world().createNode("Player");
        player->setTag("Player");
        player->setPosition({0.0f, 30.0f, 30.0f});  // out of the way until a test places it
        playerKit = &player->addComponent<KitPlayer>();
    }
    // Takes the position of the feet and lifts the node by kCentre, as a body's position is its
    // centre. The eyes go on a child node before soldierAt or raiderAt adds the enemy component to
    // the body.
    SceneNode& body(const char* name, glm::vec3 feet) {
        SceneNode& n = world().createNode(name);
        n.setPosition(feet + glm::vec3(0.0f, kCentre, 0.0f));
        eyesOf[&n] = &world().createNode("Eyes", &n).addComponent<TestEyes>();
        return n;
    }
    KitNpc& soldierAt(glm::vec3 feet) {
        auto& npc = body("Soldier", feet).addComponent<KitNpc>();
        npc.weapon = nullptr;  // it only watches
        return npc;
    }
    KitEnemyDamage& raiderAt(glm::vec3 feet) { return body("Raider", feet).addComponent<KitEnemyDamage>(); }
    // Only for a live node made by body(): at() throws for one it doesn't know, and entries stay
    // in the map after their node is destroyed.
    void setSeen(SceneNode& n, bool seen) { eyesOf.at(&n)->isPlayerVisible = seen; }

    // Runs frames until `done` or `seconds` pass, counting frames any body spends inside any box.
    void run(double seconds, const std::vector<SceneNode*>& bodies, const std::vector<NavBox>& solids,
             const std::function<bool()>& done = [] { return false; }) {
        // done is asked before each frame, so the loop stops right after the frame that fulfils it
        // and the positions read afterwards are those of that moment.
        for (double t = 0.0; t < seconds && !done(); t += kFrame) {
            frames(1);
            for (SceneNode* b : bodies)
                for (const NavBox& s : solids)
                    if (inside(b->position(), s)) ++framesInside;
        }
    }

    SceneNode* player = nullptr;
    KitPlayer* playerKit = nullptr;
    std::map<SceneNode*, TestEyes*> eyesOf;
    int framesInside = 0;
};

TEST_F(EnemyNavigationTest, CalmEnemiesPatrolTheirPointsInOrderAndBackRoundAWall) {
    // B and C lie on either side of a wall: the leg between them goes round it.
    const NavBox wall = box({4.0f, 1.0f, 0.0f}, {12.0f, 2.0f, 1.0f});
    // Starting from z = 6, the enemy reaches the first point along x = -6, clear of the wall,
    // which spans x from -2 to 10.
    const std::vector<glm::vec3> points = {{-6.0f, 0.0f, -4.0f}, {4.0f, 0.0f, -4.0f}, {4.0f, 0.0f, 4.0f}};
    struct Kind {
        const char* name;
        std::function<SceneNode&()> make;
    };
    const Kind kinds[] = {
        {"soldier",
         [&]() -> SceneNode& {
             KitNpc& s = soldierAt({-6.0f, 0.0f, 6.0f});
             s.patrolPoints = points;
             s.patrolSpeed = 4.0f;
             s.patrolPause = 0.2f;
             return s.node();
         }},
        {"raider",
         [&]() -> SceneNode& {
             KitEnemyDamage& r = raiderAt({-6.0f, 0.0f, 6.0f});
             r.patrolPoints = points;
             r.wanderSpeed = 4.0f;
             r.wanderPause = 0.2f;
             return r.node();
         }},
    };
    buildLevel(world(), {wall});
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        SceneNode& n = kind.make();
        std::vector<int> visits;
        framesInside = 0;
        // Notes a point when the enemy comes within 0.1 m of it, and once only while it pauses
        // there, because a repeat of the last index is dropped. Six visits are enough to show the
        // turn at both ends.
        run(60.0, {&n}, {wall}, [&] {
            for (int i = 0; i < static_cast<int>(points.size()); ++i)
                if (planeDistance(n.position(), points[static_cast<std::size_t>(i)]) < 0.1f &&
                    (visits.empty() || visits.back() != i))
                    visits.push_back(i);
            return visits.size() >= 6;
        });
        // Up the list and back down, not round from the last point to the first: a cycle would
        // give 0, 1, 2, 0, 1, 2.
        EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 1, 0, 1}));
        EXPECT_EQ(framesInside, 0);
        // The destroy takes effect at the end of a frame, so one frame runs before the next kind
        // is made.
        world().destroy(n);
        frames(1);
    }
}

TEST_F(EnemyNavigationTest, AnAlarmedSoldierSearchesRoundTheWallStraightOrFromTheSideThenCalmsDown) {
    const NavBox wall = box({0.0f, 1.0f, 0.0f}, {16.0f, 2.0f, 1.0f});
    buildLevel(world(), {wall});
    const glm::vec3 noted{0.0f, 0.0f, 6.0f};
    // Placed 30 m above the noted spot: out of reach, yet its facing still decides which side
    // counts as the flank.
    player->setPosition(noted + glm::vec3(0.0f, 30.0f, 0.0f));  // faces -Z: its right is +X
    struct Case {
        float flank;
        glm::vec3 expectedEnd;
    };
    // From x = 3 the soldier is on the player's right: it flanks to the right.
    const Case cases[] = {{0.0f, noted}, {4.0f, noted + glm::vec3(4.0f, 0.0f, 0.0f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flank);
        KitNpc& s = soldierAt({3.0f, 0.0f, -6.0f});
        s.flankDistance = c.flank;
        s.calmDownSeconds = 15.0f;
        frames(1);
        s.Alert(noted);
        framesInside = 0;
        // 14 s must cover the walk round the wall's end at x = 8 and still fall short of the 15 s
        // of calmDownSeconds; the 1.5 s run below brings the total to 15.5 s and ends the alarm.
        run(14.0, {&s.node()}, {wall});
        EXPECT_EQ(framesInside, 0);
        EXPECT_TRUE(s.isAlarmed());
        EXPECT_LT(planeDistance(s.node().position(), c.expectedEnd), 0.3f);
        runSeconds(1.5);
        EXPECT_FALSE(s.isAlarmed());
        world().destroy(s.node());
        frames(1);
    }
}

TEST_F(EnemyNavigationTest, ASoldierSeeingThePlayerFarOffClosesInRoundCoverAndHoldsAtEngageDistance) {
    // Low cover: seen over, walked round.
    const NavBox cover = box({0.0f, 0.5f, 0.0f}, {16.0f, 1.0f, 1.0f});
    buildLevel(world(), {cover});
    player->setPosition({0.0f, 1.0f, 12.0f});
    KitNpc& s = soldierAt({0.0f, 0.0f, -12.0f});
    s.engageDistance = 10.0f;
    setSeen(s.node(), true);
    run(20.0, {&s.node()}, {cover});
    EXPECT_EQ(framesInside, 0);
    // The far side of the cover is at least 12.5 m from the player (z from 12 to -0.5), so a
    // soldier holding at 10 m must have walked round it.
    EXPECT_NEAR(planeDistance(s.node().position(), player->position()), s.engageDistance, 0.2f);
    EXPECT_GT(s.node().position().z, 0.5f) << "on the player's side of the cover";
    const glm::vec3 held = s.node().position();
    runSeconds(2.0);
    EXPECT_EQ(s.node().position(), held);
}

TEST_F(EnemyNavigationTest, ARaiderChasesRoundACoverBlockAsThePlayerMovesAndStrikes) {
    const NavBox block = box({0.0f, 0.6f, 0.0f}, {6.0f, 1.2f, 6.0f});
    buildLevel(world(), {block});
    KitEnemyDamage& r = raiderAt({0.0f, 0.0f, -6.0f});
    setSeen(r.node(), true);
    // The player ducks round the block twice; each time the raider comes round after it.
    for (const glm::vec3 at : {glm::vec3(0.0f, 1.0f, 6.0f), glm::vec3(6.0f, 1.0f, -1.0f)}) {
        SCOPED_TRACE(at.x);
        player->setPosition(at);
        const float before = playerKit->hitPoints;
        run(15.0, {&r.node()}, {block}, [&] { return playerKit->hitPoints < before; });
        EXPECT_LT(playerKit->hitPoints, before);
        EXPECT_LE(planeDistance(r.node().position(), at), r.meleeRange);
    }
    EXPECT_EQ(framesInside, 0);
}

// Its eyes look away: a player standing against its back was never struck,
// and neither side dealt damage until the clock ran out.
TEST_F(EnemyNavigationTest, ARaiderStrikesAPlayerTouchingItUnseenButNotThroughAWall) {
    const NavBox wall = box({5.0f, 1.0f, 0.6f}, {4.0f, 2.0f, 0.2f});
    buildLevel(world(), {wall});
    solidBoxes(world(), {wall});
    struct Case {
        const char* name;
        glm::vec3 raiderFeet;
        glm::vec3 playerFeet;
        bool struck;
    };
    // The rows differ in little: 1.1 m at its side is struck while 1.2 m through the wall is not,
    // and the roof row has the same plan offset as the first, only 2.5 m higher.
    const Case cases[] = {
        {"at its back", {-5.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, 1.0f}, true},
        {"at its side", {-5.0f, 0.0f, 0.0f}, {-6.1f, 0.0f, 0.0f}, true},
        {"a wall between", {5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 1.2f}, false},
        {"out of reach", {-5.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, 3.0f}, false},
        {"on a roof above it", {-5.0f, 0.0f, 0.0f}, {-5.0f, 2.5f, 1.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitEnemyDamage& r = raiderAt(c.raiderFeet);
        r.wanderRadius = 0.0f;
        setSeen(r.node(), false);
        player->setPosition(c.playerFeet + glm::vec3(0.0f, 1.0f, 0.0f));
        const float before = playerKit->hitPoints;
        runSeconds(2.0);
        EXPECT_EQ(playerKit->hitPoints < before, c.struck);
        world().destroy(r.node());
        // Out of the way before the frame that clears the raider, so neither it nor the next one
        // finds the player within reach.
        player->setPosition({0.0f, 30.0f, 30.0f});
        frames(1);
    }
}

TEST_F(EnemyNavigationTest, AWanderingRaiderPicksOnlyWalkablePointsRoundItsHome) {
    // Home between two blocks that fill much of its wander circle.
    const std::vector<NavBox> blocks = {box({3.5f, 1.0f, 0.0f}, {4.0f, 2.0f, 10.0f}),
                                        box({-3.5f, 1.0f, 0.0f}, {4.0f, 2.0f, 10.0f})};
    buildLevel(world(), blocks);
    KitEnemyDamage& r = raiderAt({0.0f, 0.0f, 0.0f});
    r.wanderPause = 0.1f;
    r.wanderSpeed = 3.0f;
    float farthest = 0.0f;
    for (int i = 0; i < 40 * 60; ++i) {
        frames(1);
        for (const NavBox& b : blocks)
            if (inside(r.node().position(), b)) ++framesInside;
        farthest = std::max(farthest, planeDistance(r.node().position(), {0.0f, 0.0f, 0.0f}));
    }
    EXPECT_EQ(framesInside, 0);
    EXPECT_GT(farthest, 2.0f) << "it did wander";
}

TEST_F(EnemyNavigationTest, AGoalShutInLeavesTheChaserWhereItStands) {
    // Four walls that overlap at the corners, with the player in the middle. The raider sees the
    // player and so has a goal, but no path leads to it.
    const std::vector<NavBox> pen = {box({-8.0f, 1.0f, -3.0f}, {6.0f, 2.0f, 0.5f}), box({-8.0f, 1.0f, 3.0f}, {6.0f, 2.0f, 0.5f}),
                                     box({-11.0f, 1.0f, 0.0f}, {0.5f, 2.0f, 6.5f}), box({-5.0f, 1.0f, 0.0f}, {0.5f, 2.0f, 6.5f})};
    buildLevel(world(), pen);
    player->setPosition({-8.0f, 1.0f, 0.0f});
    KitEnemyDamage& r = raiderAt({5.0f, 0.0f, 0.0f});
    setSeen(r.node(), true);
    frames(1);
    const glm::vec3 start = r.node().position();
    runSeconds(5.0);
    // Exactly zero: with no path it must not even walk up to the outside of the pen.
    EXPECT_EQ(planeDistance(r.node().position(), start), 0.0f);
    EXPECT_FLOAT_EQ(playerKit->hitPoints, 100.0f);
}

}  // namespace
