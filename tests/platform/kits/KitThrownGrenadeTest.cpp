// A thrown grenade: its flight, where it goes off, and whom the blast reaches.
#include "platform/kits/KitThrownGrenade.h"

#include "platform/kits/KitEnemyDamage.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitPlayer.h"
#include "platform/kits/KitWeaponBehavior.h"
#include "platform/physics/Collider.h"
#include "platform/render/Primitive.h"

#include "KitTestSupport.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Half the 1.8 m capsule that body() adds, so a node raised by this much has its feet on the
// ground.
constexpr float kBodyCentre = 0.9f;  // metres above the feet, as the levels stand enemies
constexpr float kFuse = static_cast<float>(KitThrownGrenade::kFuseSeconds);

// Level ground at y = 0; the thrower stands at the origin with its eyes
// 1.6 m up, looking down -Z, the grenade in hand.
class KitThrownGrenadeTest : public kit_testing::KitTest {
protected:
    KitThrownGrenadeTest() {
        // The box is 1 m thick and centred at -0.5, which puts its top face at y = 0.
        SceneNode& ground = world().createNode("Ground");
        ground.setPosition({0.0f, -0.5f, 0.0f});
        ground.addComponent<BoxCollider>().setSize({80.0f, 1.0f, 80.0f});

        SceneNode& thrower = world().createNode("Thrower");
        thrower.setPosition({0.0f, 1.0f, 0.0f});
        self = &thrower.addComponent<KitPlayer>();
        body(thrower);
        SceneNode& eyes = world().createNode("Eyes", &thrower);
        // 0.6 m above a node that is itself 1 m up gives the 1.6 m eye height.
        eyes.setLocalPosition({0.0f, 0.6f, 0.0f});
        hand = &world().createNode("Grenade", &eyes).addComponent<KitWeaponBehavior>();
        hand->isGrenade = true;
        hand->haveWeapon = true;
        hand->ammo = 3;
        hand->damage = 100.0f;
        hand->blastRadius = 5.0f;
        // The throw follows the eyes, so a test pitches it by turning this node.
        hand->aim = eyes;
    }

    static void body(SceneNode& n) {
        auto& capsule = n.addComponent<CapsuleCollider>();
        capsule.setRadius(0.4f);
        capsule.setHeight(1.8f);
    }
    KitNpc& soldierAt(const std::string& name, glm::vec3 feet) {
        SceneNode& n = world().createNode(name);
        n.setPosition(feet + glm::vec3(0.0f, kBodyCentre, 0.0f));
        body(n);
        return n.addComponent<KitNpc>();
    }
    // Same height and capsule as a soldier, so the two can be compared at equal distances from a
    // blast.
    KitEnemyDamage& raiderAt(const std::string& name, glm::vec3 feet) {
        SceneNode& n = world().createNode(name);
        n.setPosition(feet + glm::vec3(0.0f, kBodyCentre, 0.0f));
        body(n);
        return n.addComponent<KitEnemyDamage>();
    }
    void wall(glm::vec3 centre, glm::vec3 size) {
        SceneNode& n = world().createNode("Wall");
        n.setPosition(centre);
        n.addComponent<BoxCollider>().setSize(size);
    }
    // Looks the grenade up by name each time instead of keeping a pointer, since its node goes
    // away with the blast. Null means none is left, or none was thrown.
    KitThrownGrenade* inFlight() {
        SceneNode* n = world().findByName("ThrownGrenade");
        return n ? n->getComponent<KitThrownGrenade>() : nullptr;
    }
    // A grenade lying still at `spot` on the ground, its fuse lit now.
    void dropGrenadeAt(glm::vec3 spot) {
        // Needs the name inFlight() searches for, the same as a grenade thrown by hand.
        SceneNode& n = world().createNode("ThrownGrenade");
        // Raised by its radius, so that it touches the ground rather than sinking into it.
        n.setPosition(spot + glm::vec3(0.0f, KitThrownGrenade::kRadius, 0.0f));
        auto& g = n.addComponent<KitThrownGrenade>();
        g.damage = 100.0f;
        g.blastRadius = 5.0f;
    }
    // Frames until the grenade has gone off; its places on the way, one a frame.
    std::vector<glm::vec3> followToTheBlast() {
        std::vector<glm::vec3> path;
        // The cap of 600 frames ends the loop even if the grenade never goes off.
        for (int i = 0; i < 600 && inFlight(); ++i) {
            // Noted before the frame is stepped, so the first entry is where the grenade was let
            // go and the last is its place just before it vanished.
            path.push_back(inFlight()->node().position());
            frames(1);
        }
        return path;
    }

    // Both point to components owned by the world, built once in the constructor.
    KitPlayer* self = nullptr;
    KitWeaponBehavior* hand = nullptr;
};

TEST_F(KitThrownGrenadeTest, InTheOpenItArcsLandsAheadAndGoesOffWhereItLies) {
    frames(1);
    ASSERT_TRUE(hand->throwGrenade());
    ASSERT_NE(inFlight(), nullptr);
    EXPECT_NE(inFlight()->node().getComponent<Primitive>(), nullptr) << "seen in flight";
    const glm::vec3 start = inFlight()->node().position();
    // Stops 0.1 s before the fuse ends, while the grenade can still be looked at.
    runSeconds(kFuse - 0.1f);
    ASSERT_NE(inFlight(), nullptr) << "not before its fuse";
    const glm::vec3 lies = inFlight()->node().position();
    EXPECT_TRUE(inFlight()->atRest());
    EXPECT_NEAR(lies.y, KitThrownGrenade::kRadius, 0.05f) << "on the ground";
    // Ahead is -Z, so it must lie between 6 and 12 m in front of the thrower. The near limit also
    // keeps the thrower outside the 5 m blast.
    EXPECT_LT(lies.z, -6.0f);
    EXPECT_GT(lies.z, -12.0f);
    EXPECT_NEAR(lies.x, start.x, 0.01f);

    // A soldier standing where it lies: the blast is where the grenade is.
    KitNpc& there = soldierAt("There", lies + glm::vec3(0.6f, -lies.y, 0.0f));
    // 6 m to the side is already more than the 5 m radius, however far ahead the grenade came to
    // lie.
    KitNpc& where8mWas = soldierAt("Eight metres ahead, aside", {6.0f, 0.0f, -8.0f});
    // Covers the 0.1 s left on the fuse and a little more, yet is short enough to catch the flash.
    runSeconds(0.2);
    EXPECT_EQ(inFlight(), nullptr) << "gone with the blast";
    EXPECT_TRUE(there.isDead());
    EXPECT_EQ(where8mWas.health, 100);
    EXPECT_FLOAT_EQ(self->hitPoints, 100.0f) << "the thrower is far enough off";
    EXPECT_NE(world().findByName("GrenadeBlast"), nullptr) << "the flash shows";
    runSeconds(0.5);
    EXPECT_EQ(world().findByName("GrenadeBlast"), nullptr) << "briefly";
}

TEST_F(KitThrownGrenadeTest, AWallAtArmsLengthSendsItBackAndShieldsWhoIsBehind) {
    wall({0.0f, 1.5f, -2.65f}, {8.0f, 3.0f, 0.3f});  // its near face 2.5 m ahead
    // The wall is 8 m wide and 3 m high, so it hides both this soldier and the raider beside him.
    KitNpc& hidden = soldierAt("Hidden", {0.0f, 0.0f, -4.0f});
    KitEnemyDamage& raider = raiderAt("Raider", {1.5f, 0.0f, -4.5f});
    frames(1);
    ASSERT_TRUE(hand->throwGrenade());
    const std::vector<glm::vec3> path = followToTheBlast();
    ASSERT_FALSE(path.empty());
    // Smallest z is furthest forward.
    const float deepest = std::min_element(path.begin(), path.end(), [](auto& a, auto& b) { return a.z < b.z; })->z;
    EXPECT_GT(deepest, -2.5f) << "never through the wall";
    // A larger z at the end than a quarter of the way along means it moved back towards the
    // thrower.
    EXPECT_GT(path.back().z, path[path.size() / 4].z) << "it came back off the wall";
    EXPECT_EQ(hidden.health, 100);
    EXPECT_FLOAT_EQ(raider.hitPoints, 100.0f);
}

TEST_F(KitThrownGrenadeTest, DamageFallsOffWithDistanceAndOnlyWallsShieldIt) {
    // 20 m from the origin, so the thrower's starting place plays no part. The wall is only 2 m
    // wide and stands on the -Z side, clear of the lines to the targets along x.
    const glm::vec3 blast{20.0f, 0.0f, 0.0f};
    wall(blast + glm::vec3(0.0f, 1.5f, -1.5f), {2.0f, 3.0f, 0.3f});
    struct Target {
        const char* name;
        glm::vec3 offset;  // feet, from the grenade
    };
    // Along +x each stands behind the one before: a body is no cover.
    const Target soldiers[] = {
        {"at the blast", {0.5f, 0.0f, 0.0f}},  {"2.5 m off", {2.5f, 0.0f, 0.0f}},
        {"4 m off", {4.0f, 0.0f, 0.0f}},       {"beyond the radius", {0.0f, 0.0f, 6.0f}},
        {"behind the wall", {0.0f, 0.0f, -3.0f}},
    };
    // Filled in the order of `soldiers`, so an index means the same target in both.
    std::vector<KitNpc*> hit;
    for (const Target& t : soldiers) hit.push_back(&soldierAt(t.name, blast + t.offset));
    // On the opposite side but at the same 2.5 m as the second soldier, which allows the
    // comparison at the end.
    KitEnemyDamage& raider = raiderAt("Raider 2.5 m off", blast + glm::vec3(-2.5f, 0.0f, 0.0f));
    self->node().setPosition(blast + glm::vec3(0.0f, 1.0f, 3.0f));
    frames(1);
    dropGrenadeAt(blast);
    runSeconds(kFuse + 0.1f);

    EXPECT_TRUE(hit[0]->isDead()) << soldiers[0].name;
    EXPECT_LT(hit[1]->health, 100) << soldiers[1].name;
    EXPECT_GT(hit[1]->health, 0) << soldiers[1].name;
    EXPECT_LT(hit[2]->health, 100) << soldiers[2].name;
    EXPECT_GT(hit[2]->health, hit[1]->health) << "farther off, less";
    EXPECT_EQ(hit[3]->health, 100) << soldiers[3].name;
    EXPECT_EQ(hit[4]->health, 100) << soldiers[4].name;
    // One point of slack, since a soldier's damage is rounded to whole points and a raider's
    // isn't.
    EXPECT_NEAR(raider.hitPoints, static_cast<float>(hit[1]->health), 1.0f) << "a raider as far takes as much";
    EXPECT_LT(self->hitPoints, 100.0f) << "the player 3 m off is hurt too";
    EXPECT_GT(self->hitPoints, 0.0f);
}

TEST_F(KitThrownGrenadeTest, ThePlayerBehindAWallIsShielded) {
    const glm::vec3 blast{20.0f, 0.0f, 0.0f};
    wall(blast + glm::vec3(0.0f, 1.5f, 1.5f), {2.0f, 3.0f, 0.3f});
    // Nearer than the 3 m at which the player is hurt in the test above, so distance alone can't
    // explain the full hit points.
    self->node().setPosition(blast + glm::vec3(0.0f, 1.0f, 2.5f));
    frames(1);
    dropGrenadeAt(blast);
    runSeconds(kFuse + 0.1f);
    EXPECT_FLOAT_EQ(self->hitPoints, 100.0f);
}

TEST_F(KitThrownGrenadeTest, TheFuseWaitsWhileTimeStandsStill) {
    KitNpc& near = soldierAt("Near", {20.5f, 0.0f, 0.0f});
    frames(1);
    // Stopped before the grenade exists, so its fuse begins in frozen time. Four fuse lengths of
    // real time then pass without a blast, and it goes off within one once time runs again.
    world().setTimeScale(0.0);
    dropGrenadeAt({20.0f, 0.0f, 0.0f});
    runSeconds(kFuse * 4.0f);
    EXPECT_EQ(near.health, 100);
    world().setTimeScale(1.0);
    runSeconds(kFuse + 0.1f);
    EXPECT_TRUE(near.isDead());
}

TEST_F(KitThrownGrenadeTest, OnceThrownItNoLongerBelongsToTheHand) {
    frames(1);
    ASSERT_TRUE(hand->throwGrenade());
    // The flying grenade is a node of its own and not a child of the hand, so switching the hand
    // off neither stops nor hides it.
    hand->node().setActive(false);
    EXPECT_FALSE(hand->throwGrenade()) << "a hand put away throws nothing";
    runSeconds(kFuse - 0.1f);
    ASSERT_NE(inFlight(), nullptr);
    runSeconds(0.2);
    EXPECT_EQ(inFlight(), nullptr);
    EXPECT_NE(world().findByName("GrenadeBlast"), nullptr) << "it went off all the same";
    // Only the first throw cost one of the three; the refused one took nothing.
    EXPECT_EQ(hand->ammo, 2);
}

}  // namespace

namespace {

TEST_F(KitThrownGrenadeTest, TheArcShownIsWhereTheThrownGrenadePasses) {
    struct Case {
        const char* aim;
        // Turning about +x lifts a view along -Z, so a positive pitch throws higher.
        float pitch;  // degrees, up positive
        bool wall;    // a wall 4 m ahead
        bool lands;   // before its fuse ends
    };
    // The wall case comes last because walls stay in the world, and it would block the throws of
    // later cases.
    const Case cases[] = {{"level", 0.0f, false, true}, {"high: it goes off in the air", 30.0f, false, false},
                          {"down", -20.0f, false, true}, {"at a wall", 10.0f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aim);
        if (c.wall) wall({0.0f, 1.5f, -4.0f}, {6.0f, 3.0f, 0.3f});
        hand->aim->setLocalRotation(glm::angleAxis(glm::radians(c.pitch), glm::vec3(1.0f, 0.0f, 0.0f)));
        // Lets the turned aim, and the new wall if there is one, take effect before the flight is
        // worked out.
        frames(1);
        // Read before the throw, from the same pose the grenade will leave from.
        const KitWeaponBehavior::ThrowStart start = hand->throwStart();
        std::vector<glm::vec3> arc(48);
        // The prediction fills up to 48 points and returns how many it used; the resize cuts off
        // the rest, so that back() is the true end of the arc.
        arc.resize(KitThrownGrenade::predictFlight(world().physics(), start.position, start.velocity,
                                                   KitThrownGrenade::kRadius, arc));
        ASSERT_GE(arc.size(), 3u);
        // The near face is at -4 + 0.15 = -3.85, and the grenade's centre stops one radius short
        // of it.
        if (c.wall) EXPECT_NEAR(arc.back().z, -3.85f + KitThrownGrenade::kRadius, 0.05f) << "it ends on the wall";
        else if (c.lands) EXPECT_NEAR(arc.back().y, KitThrownGrenade::kRadius, 0.05f) << "it ends on the ground";
        else EXPECT_GT(arc.back().y, 0.3f) << "it ends where it goes off";

        ASSERT_TRUE(hand->throwGrenade());
        // Runs until the grenade is gone, so the next case's lookup by name can't find this one.
        const std::vector<glm::vec3> path = followToTheBlast();
        // Compared one way only: the real flight goes on after the arc's end, bouncing or rolling,
        // so its later places have no predicted match. A predicted point must lie within 1 cm of a
        // place recorded at some frame.
        for (const glm::vec3& point : arc) {
            float nearest = 1e9f;
            for (const glm::vec3& p : path) nearest = std::min(nearest, glm::distance(p, point));
            EXPECT_LT(nearest, 0.01f) << point.x << " " << point.y << " " << point.z;
        }
        // A throw uses up one, and the four cases would need more than the three the hand starts
        // with.
        hand->ammo = 3;
    }
}

}  // namespace
