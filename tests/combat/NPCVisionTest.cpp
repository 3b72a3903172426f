/*
 * Checks an enemy's sight on its own, then in soldiers that fight by it. The first fixture keeps
 * one pair of eyes at the origin and moves the player round it; its tests call check() by hand or
 * let frames run the loop. SoldierTest adds soldiers whose eyes, muzzle and rifle are child nodes
 * and so turn with the body. Its tests that set soldiers against the player destroy the lone eyes
 * first. There, sight or a hit raises an alarm, which reaches friends nearby and leads to shots at
 * the player.
 */
#include "combat/NPCVision.h"

#include "platform/core/World.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitPlayer.h"
#include "platform/kits/KitTestSupport.h"
#include "platform/kits/NavTestLevels.h"
#include "platform/kits/KitWeapon.h"
#include "platform/kits/Damage.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "combat/BalisticProjectile.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Eyes at the origin looking down -Z; the player a sphere tagged "Player".
class NPCVisionTest : public kit_testing::KitTest {
protected:
    NPCVisionTest() {
        player = &world().createNode("Player");
        player->setTag("Player");
        player->addComponent<SphereCollider>().setRadius(0.5f);
        eyes = &world().createNode("Eyes").addComponent<NPCVision>();
    }

    // The player `distance` metres away, `degrees` off the forward axis (turning towards +X).
    void putPlayer(float distance, float degrees) {
        // Worked out in double and narrowed at the end, to keep rounding small for angles close to
        // the cone's edge. At 10 m, 0 degrees gives (0, 0, -10) and 90 degrees about (10, 0, 0).
        const double r = glm::radians(static_cast<double>(degrees));
        player->setPosition(glm::vec3(glm::dvec3(distance * std::sin(r), 0.0, -distance * std::cos(r))));
    }
    void wall(float z) {
        SceneNode& w = world().createNode("Wall");
        w.setPosition({0.0f, 0.0f, z});
        w.addComponent<BoxCollider>().setSize({6.0f, 6.0f, 0.2f});
    }

    SceneNode* player = nullptr;
    NPCVision* eyes = nullptr;
};

TEST_F(NPCVisionTest, ThePlayerIsSeenOnlyInsideTheCone) {
    struct Case {
        float degrees;
        bool seen;
    };
    // The cone reaches 50 degrees to either side of forward, its edge excluded: 49.9 is seen, 50
    // is not.
    const Case cases[] = {{0.0f, true}, {49.9f, true}, {50.0f, false}, {90.0f, false}, {180.0f, false}};
    frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        eyes->isPlayerVisible = !c.seen;  // the check must decide, not keep
        putPlayer(10.0f, c.degrees);
        eyes->check();
        EXPECT_EQ(eyes->isPlayerVisible, c.seen);
    }
}

TEST_F(NPCVisionTest, OutOfRangeKeepsTheLastDecisionAndAWallHidesButKeepsTheLastSeenPlace) {
    frames(1);
    // Both starting values are needed: with one alone, a check that simply wrote that value at 31
    // m would pass too.
    for (bool before : {true, false}) {
        eyes->isPlayerVisible = before;
        putPlayer(31.0f, 0.0f);
        eyes->check();
        EXPECT_EQ(eyes->isPlayerVisible, before);
    }
    putPlayer(10.0f, 10.0f);
    eyes->check();
    ASSERT_TRUE(eyes->isPlayerVisible);
    // Ten degrees off the axis this is about (1.74, 0, -9.85). The player then moves to 0 degrees,
    // so a place stored from behind the wall would differ from this one.
    const glm::vec3 seenAt = player->position();
    EXPECT_EQ(eyes->lastPlayerPosition, seenAt);

    wall(-5.0f);
    putPlayer(10.0f, 0.0f);
    eyes->check();
    EXPECT_FALSE(eyes->isPlayerVisible);
    EXPECT_EQ(eyes->lastPlayerPosition, seenAt);
}

TEST_F(NPCVisionTest, AColliderOnAnUntaggedChildIsNeverThePlayer) {
    // With the tagged node's own collider off, only the child's is left to be met. It is judged by
    // the tag of its own node, not by its parent's.
    player->getComponent<SphereCollider>()->setEnabled(false);
    world().createNode("Hitbox", player).addComponent<SphereCollider>();
    frames(1);
    putPlayer(10.0f, 0.0f);
    eyes->check();
    EXPECT_FALSE(eyes->isPlayerVisible);
}

TEST_F(NPCVisionTest, TheIntervalIsTheOneAtStart) {
    putPlayer(10.0f, 0.0f);
    frames(1);  // start: the first check at once
    ASSERT_TRUE(eyes->isPlayerVisible);
    // The loop took its 0.1 s when it started, so this longer interval must not delay the next
    // check, which finds the player at 120 degrees, outside the cone.
    eyes->visibilityCheckInterval = 1.0f;
    putPlayer(10.0f, 120.0f);
    runSeconds(0.15);  // one 0.1 s wait later the loop has checked again
    EXPECT_FALSE(eyes->isPlayerVisible);
}

// Soldiers: a rifle whose shots fly straight, eyes on a child, the player a kit player.
class SoldierTest : public NPCVisionTest {
protected:
    // The eyes are added before the other children, and the test of a hit from behind relies on
    // that when it reads children()[0]. A yaw of 0 looks down -Z, 180 down +Z.
    KitNpc& soldierAt(const glm::vec3& at, float yawDegrees) {
        SceneNode& body = world().createNode("Soldier");
        body.setPosition(at);
        body.setRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f)));
        auto& npc = body.addComponent<KitNpc>();
        world().createNode("Eyes", &body).addComponent<NPCVision>();
        SceneNode& muzzle = world().createNode("Muzzle", &body);
        muzzle.setLocalPosition({0.0f, 0.0f, -1.0f});
        auto& rifle = world().createNode("Rifle", &body).addComponent<KitWeapon>();
        rifle.playerWeapon = false;
        rifle.unlimitedAmmo = true;
        rifle.haveWeapon = true;
        rifle.damage = 5.0f;
        rifle.fireInterval = 0.5f;
        rifle.spread = 0.0f;
        rifle.aim = muzzle;
        rifle.projectile = shot();
        npc.weapon = rifle;
        npc.reactionSeconds = 0.0f;
        return npc;
    }
    // Made on first use and shared as the projectile of all the soldiers in a test. It stays
    // switched off itself, so it neither flies nor hits anything.
    SceneNode& shot() {
        if (!shot_) {
            shot_ = &world().createNode("Shot");
            shot_->setActive(false);
            shot_->addComponent<Rigidbody>().useGravity = false;
            shot_->addComponent<BalisticProjectile>();
        }
        return *shot_;
    }
    SceneNode* shot_ = nullptr;
};

TEST_F(SoldierTest, ASoldierThatSeesThePlayerShootsAndThePlayersHealthFalls) {
    world().destroy(eyes->node());
    auto& kit = player->addComponent<KitPlayer>();
    putPlayer(6.0f, 0.0f);
    KitNpc& soldier = soldierAt({0.0f, 0.0f, 0.0f}, 0.0f);
    soldier.hitChanceNear = 1.0f;
    soldier.hitChanceFar = 1.0f;
    soldier.engageDistance = 20.0f;  // it stays where it is
    runSeconds(2.0);
    EXPECT_TRUE(soldier.isAlarmed());
    EXPECT_LT(kit.hitPoints, 100.0f);
    // One shot per 0.5 s makes at most five in 2 s, counting one at the very start: 5 * 5 = 25
    // damage, so at least 75 is left.
    EXPECT_GE(kit.hitPoints, 100.0f - 5.0f * 5.0f);  // no faster than its rifle's rate
}

TEST_F(SoldierTest, TheHitChanceFallsWithDistance) {
    KitNpc& soldier = soldierAt({0.0f, 0.0f, 0.0f}, 0.0f);
    soldier.hitChanceNear = 0.8f;
    soldier.hitChanceFar = 0.1f;
    soldier.hitChanceRange = 40.0f;
    EXPECT_FLOAT_EQ(soldier.hitChanceAt(0.0f), 0.8f);
    // The chance runs in a straight line over hitChanceRange: halfway, 0.8 - 0.7 * 0.5 = 0.45.
    // Past the range it stays at 0.1; the same line carried on to 100 m would give -0.95.
    EXPECT_FLOAT_EQ(soldier.hitChanceAt(20.0f), 0.45f);
    EXPECT_FLOAT_EQ(soldier.hitChanceAt(40.0f), 0.1f);
    EXPECT_FLOAT_EQ(soldier.hitChanceAt(100.0f), 0.1f);
}

TEST_F(SoldierTest, ASoldierAlertsFriendsNearbyAndCalmsDownAfterLosingSight) {
    world().destroy(eyes->node());
    putPlayer(8.0f, 0.0f);
    KitNpc& watcher = soldierAt({0.0f, 0.0f, 0.0f}, 0.0f);
    KitNpc& near = soldierAt({5.0f, 0.0f, 5.0f}, 180.0f);   // looking away
    KitNpc& far = soldierAt({40.0f, 0.0f, 5.0f}, 180.0f);   // beyond the alert radius
    watcher.calmDownSeconds = 1.0f;
    // Unarmed, nobody can shoot, which leaves sight and the alert as the only things at work. The
    // near friend stands about 7.1 m from the watcher, the far one about 40.3 m.
    for (KitNpc* n : {&watcher, &near, &far}) n->weapon = nullptr;
    frames(2);
    EXPECT_TRUE(watcher.isAlarmed());
    EXPECT_TRUE(near.isAlarmed());
    EXPECT_FALSE(far.isAlarmed());

    player->setPosition({0.0f, 0.0f, 60.0f});  // behind everyone
    // With calmDownSeconds at 1, the alarm must outlast the first 0.5 s without sight and be over
    // after 1.5 s.
    runSeconds(0.5);
    EXPECT_TRUE(watcher.isAlarmed());
    runSeconds(1.0);
    EXPECT_FALSE(watcher.isAlarmed());
}

// Shot in the back, a soldier reacts as if it had seen the shooter: it turns,
// sees and shoots back, and its friends nearby are alerted with it; so it
// does whether it walks by a navigation mesh, straight without one, or has no
// way to the player at all.
TEST_F(SoldierTest, AHitFromBehindTurnsTheSoldierOnTheShooterAndAlertsItsFriends) {
    world().destroy(eyes->node());
    struct Case {
        const char* name;
        bool mesh;
        float soldierZ;
        float playerZ;  // behind it: it looks down -Z
    };
    const Case cases[] = {
        {"no navigation mesh", false, 0.0f, 8.0f},
        {"a way on the mesh", true, 0.0f, 8.0f},
        {"no way: the player off the mesh", true, 16.0f, 22.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneNode* level = c.mesh ? &nav_testing::buildLevel(world(), {}).node() : nullptr;
        const float y = c.mesh ? nav_testing::kCentre : 0.0f;
        auto& kit = player->addComponent<KitPlayer>();
        player->setPosition({0.0f, y, c.playerZ});
        KitNpc& soldier = soldierAt({0.0f, y, c.soldierZ}, 0.0f);
        KitNpc& friendNear = soldierAt({6.0f, y, c.soldierZ}, 0.0f);
        KitNpc& farAway = soldierAt({40.0f, y, c.soldierZ}, 0.0f);
        soldier.hitChanceNear = 1.0f;
        soldier.hitChanceFar = 1.0f;
        soldier.engageDistance = 30.0f;
        for (KitNpc* n : {&friendNear, &farAway}) n->weapon = nullptr;
        // A second of calm with the player behind it comes first; without it, the alarm after the
        // hit could have come from sight.
        runSeconds(1.0);
        ASSERT_FALSE(soldier.isAlarmed()) << "it has not seen the player";

        // No frame runs between the hit and the three checks, so the hit itself has to raise the
        // alarm and pass it on to the friend 6 m away, but not to the one 40 m away.
        dealShotDamage(soldier.node(), 56.0f);
        EXPECT_TRUE(soldier.isAlarmed());
        EXPECT_TRUE(friendNear.isAlarmed());
        EXPECT_FALSE(farAway.isAlarmed());
        runSeconds(2.0);
        EXPECT_TRUE(soldier.node().children()[0]->getComponent<NPCVision>()->isPlayerVisible) << "it turned round";
        EXPECT_LT(kit.hitPoints, 100.0f) << "it shot back";

        // The player's node serves all cases, so only its KitPlayer is destroyed and the next case
        // adds one with its health unspent. Soldiers or a level left behind would take part in the
        // next case.
        for (KitNpc* n : {&soldier, &friendNear, &farAway}) world().destroy(n->node());
        if (level) world().destroy(*level);
        world().destroy(kit);
        frames(1);
    }
}

TEST_F(SoldierTest, CoverTheRifleCannotShootOverSendsTheSoldierRoundItUntilItCan) {
    world().destroy(eyes->node());
    // A crate between muzzle and player, low enough for the eyes to see over.
    const NavBox crate = nav_testing::box({0.0f, 0.65f, -3.0f}, {3.0f, 1.3f, 0.6f});
    nav_testing::buildLevel(world(), {crate});
    // The mesh and this collider get the same centre and size. If they differed, the way the
    // soldier walks and the cover that stops its shots would no longer match.
    SceneNode& crateNode = world().createNode("Crate");
    crateNode.setPosition(crate.centre);
    crateNode.addComponent<BoxCollider>().setSize(crate.size);
    player->setPosition({0.0f, 1.0f, -6.0f});
    auto& kit = player->addComponent<KitPlayer>();
    KitNpc& soldier = soldierAt({0.0f, nav_testing::kCentre, 0.0f}, 0.0f);
    soldier.hitChanceNear = 1.0f;
    soldier.hitChanceFar = 1.0f;
    SceneNode& body = soldier.node();
    world().findByPath("Soldier/Eyes")->setLocalPosition({0.0f, 1.2f, 0.0f});
    world().findByPath("Soldier/Muzzle")->setLocalPosition({0.0f, 0.5f, -1.0f});
    const glm::vec3 start = body.position();
    int framesInCrate = 0;
    // Runs for 5 s at most and ends at the first loss of health. The body is looked at after every
    // frame, since a path cut through the crate would not show in the final position.
    for (int i = 0; i < 5 * 60 && kit.hitPoints >= 100.0f; ++i) {
        frames(1);
        if (nav_testing::inside(body.position(), crate)) ++framesInCrate;
    }
    EXPECT_TRUE(soldier.isAlarmed()) << "it sees over the crate";
    EXPECT_LT(kit.hitPoints, 100.0f) << "and got a clear shot";
    // More than 1 m from the start shows that the shot came after a walk, not from where the
    // soldier first stood.
    EXPECT_GT(glm::distance(body.position(), start), 1.0f);
    EXPECT_EQ(framesInCrate, 0);
}

}  // namespace
