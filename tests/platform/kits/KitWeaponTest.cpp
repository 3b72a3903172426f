/*
 * Pulls a weapon's two triggers, fire() and throwGrenade(), and checks the returned flag, the ammo
 * left, the hooks recorded and the health of what was struck. The fixture hangs a gun under the
 * node that gives its aim, and the tests put targets in front of it. The usual order is to place
 * the targets, run one frame, clear the recorded hooks and then pull the trigger, so that what is
 * counted comes from that one call.
 */
#include "platform/kits/KitWeaponBehavior.h"

#include "platform/kits/KitEnemyDamage.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include "KitTestSupport.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using kit_testing::HookCall;
using kit_testing::KitTest;

namespace {

// Googletest builds a new fixture for each test, so ammo and the fire interval carry over between
// shots of one test but not between tests.
class KitWeaponTest : public KitTest {
protected:
    // The shooter stands at the origin inside its own capsule; the aim looks down -Z.
    KitWeaponTest() {
        SceneNode& shooter = world().createNode("Shooter");
        shooterBody = &shooter.addComponent<KitPlayer>();
        // The capsule shares its node with KitPlayer, so a shot that counted it would strike the
        // shooter; the aim test checks that hitPoints stays 100.
        shooter.addComponent<CapsuleCollider>();
        eyes = &world().createNode("Eyes", &shooter);
        gun = &world().createNode("Gun", eyes).addComponent<KitWeaponBehavior>();
        gun->haveWeapon = true;
        gun->ammo = 10;
        gun->damage = 30.0f;
        gun->range = 50.0f;
        gun->fireInterval = 0.5f;
        gun->aim = *eyes;
    }

    KitNpc& npcAt(const char* name, glm::vec3 position, SceneNode* parent = nullptr) {
        SceneNode& n = world().createNode(name, parent);
        n.setPosition(position);
        n.addComponent<SphereCollider>();
        return n.addComponent<KitNpc>();
    }

    // Positive yaw turns the aim from -Z towards -X: 90 degrees gives (-1, 0, 0), the direction in
    // which the aim test puts "Side".
    void turnEyes(float yawDegrees) {
        eyes->setLocalRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f)));
    }

    KitPlayer* shooterBody = nullptr;
    SceneNode* eyes = nullptr;
    KitWeaponBehavior* gun = nullptr;
};

TEST_F(KitWeaponTest, UsedOnlyWhenCarriedLoadedAndOfItsKind) {
    enum class Use { Fire, Throw };
    struct Case {
        const char* name;
        Use use;
        bool isGrenade;
        bool haveWeapon;
        int ammo;
        bool works;
    };
    // Each refused case breaks one condition: the wrong trigger for the kind, not carried, or no
    // ammo.
    const Case cases[] = {
        {"gun fired", Use::Fire, false, true, 3, true},
        {"gun not carried", Use::Fire, false, false, 3, false},
        {"gun empty", Use::Fire, false, true, 0, false},
        {"a grenade is thrown, not fired", Use::Fire, true, true, 3, false},
        {"grenade thrown", Use::Throw, true, true, 2, true},
        {"a gun is fired, not thrown", Use::Throw, false, true, 2, false},
        {"grenade not carried", Use::Throw, true, false, 2, false},
        {"no grenade left", Use::Throw, true, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new weapon per case has no earlier shot behind it, so a refusal can't come from the
        // fire interval.
        auto& w = world().createNode(c.name).addComponent<KitWeaponBehavior>();
        w.isGrenade = c.isGrenade;
        w.haveWeapon = c.haveWeapon;
        w.ammo = c.ammo;
        w.aim = *eyes;
        frames(1);
        hooks.calls.clear();
        EXPECT_EQ(c.use == Use::Fire ? w.fire() : w.throwGrenade(), c.works);
        EXPECT_EQ(w.ammo, c.works ? c.ammo - 1 : c.ammo);
        EXPECT_EQ(hooks.count("grenadeThrown", &w), c.works && c.use == Use::Throw ? 1 : 0);
    }
}

TEST_F(KitWeaponTest, ShotsWaitForTheIntervalOfScaledTime) {
    frames(1);
    EXPECT_TRUE(gun->fire());
    EXPECT_FALSE(gun->fire()) << "same frame";
    runSeconds(0.25);
    EXPECT_FALSE(gun->fire());
    runSeconds(0.25);
    // 0.25 + 0.25 s equals the 0.5 s interval, so the boundary itself must count as ready.
    EXPECT_TRUE(gun->fire()) << "exactly one interval later";

    // At time scale 0 the 2 s that run add nothing to the wait begun by the last shot; it takes
    // another 0.5 s at scale 1 to end it.
    world().setTimeScale(0.0);
    runSeconds(2.0);
    EXPECT_FALSE(gun->fire()) << "no scaled time has passed";
    world().setTimeScale(1.0);
    runSeconds(0.5);
    EXPECT_TRUE(gun->fire());
    // Three shots went off, 10 - 3 = 7, so the refused ones used no ammo.
    EXPECT_EQ(gun->ammo, 7);
}

TEST_F(KitWeaponTest, ShotHitsTheNearestColliderAlongTheAimHookFirst) {
    struct Case {
        const char* name;
        float yawDegrees;
        float range;
        bool wall;
        const char* struck;  // node whose collider the shot hits, or null
    };
    // "Near" stands 5 m ahead, so a range of 4 falls short of it, and the wall at 3 m shields it.
    const Case cases[] = {
        {"nearest of two", 0.0f, 50.0f, false, "Near"},
        {"a wall in front", 0.0f, 50.0f, true, "Wall"},
        {"out of range", 0.0f, 4.0f, false, nullptr},
        {"aim turned left", 90.0f, 50.0f, false, "Side"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneNode& scene = world().createNode("Case");
        KitNpc* npcs[] = {&npcAt("Near", {0.0f, 0.0f, -5.0f}, &scene), &npcAt("Far", {0.0f, 0.0f, -10.0f}, &scene),
                          &npcAt("Side", {-5.0f, 0.0f, 0.0f}, &scene)};
        if (c.wall) {
            SceneNode& wall = world().createNode("Wall", &scene);
            wall.setPosition({0.0f, 0.0f, -3.0f});
            wall.addComponent<BoxCollider>().setSize({4.0f, 4.0f, 0.2f});
        }
        turnEyes(c.yawDegrees);
        gun->range = c.range;
        gun->ammo = 10;
        frames(1);
        hooks.calls.clear();
        // Stays -1 unless the hook sees an npc's collider, which tells a hook that never ran from
        // a real health value.
        int healthAtHook = -1;
        hooks.during = [&](const HookCall& h) {
            if (auto* npc = h.collider ? h.collider->node().getComponent<KitNpc>() : nullptr)
                healthAtHook = npc->health;
        };

        EXPECT_TRUE(gun->fire());
        EXPECT_EQ(gun->ammo, 9);
        if (c.struck) {
            ASSERT_EQ(hooks.count("weaponHit", gun), 1);
            EXPECT_EQ(hooks.calls.front().collider->node().name(), c.struck);
        } else {
            EXPECT_EQ(hooks.count("weaponHit"), 0);
        }
        for (KitNpc* npc : npcs) {
            const bool struck = c.struck && npc->node().name() == c.struck;
            EXPECT_EQ(npc->health, struck ? 70 : 100) << npc->node().name();
            if (struck) {
                EXPECT_EQ(healthAtHook, 100) << "the hook runs before the damage";
            }
        }
        EXPECT_FLOAT_EQ(shooterBody->hitPoints, 100.0f) << "never its own body";

        // The hook captures healthAtHook, a local of this pass, by reference, so it must be
        // dropped before the pass ends.
        hooks.during = nullptr;
        world().destroy(scene);
        runSeconds(1.0);  // past the interval for the next case
    }
}

// The collider sits on a child of the enemy, so the damage has to be looked for upwards from the
// struck node. With a Rigidbody on the carrier, the collider's body lies above the enemy, and a
// search starting at that body would miss it.
TEST_F(KitWeaponTest, HitboxBelowTheEnemyDamagesItAfterTheHook) {
    struct Case {
        const char* name;
        bool bodyAbove;  // a rigidbody on a node above the enemy
    };
    const Case cases[] = {{"collider on a child", false}, {"inside a moving body", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneNode& carrier = world().createNode("Carrier");
        carrier.setPosition({0.0f, 0.0f, -6.0f});
        if (c.bodyAbove) {
            auto& body = carrier.addComponent<Rigidbody>();
            // Kinematic, so gravity doesn't pull the carrier off the line of fire during the
            // frame.
            body.isKinematic = true;
        }
        SceneNode& raider = world().createNode("Raider", &carrier);
        auto& enemy = raider.addComponent<KitEnemyDamage>();
        world().createNode("Hitbox", &raider).addComponent<BoxCollider>();
        frames(1);
        hooks.calls.clear();

        ASSERT_TRUE(gun->fire());
        EXPECT_EQ(hooks.names(), (std::vector<std::string>{"weaponHit", "enemyDamageProcessed"}));
        EXPECT_EQ(hooks.calls.front().collider->node().name(), "Hitbox");
        EXPECT_FLOAT_EQ(enemy.hitPoints, 70.0f);

        world().destroy(carrier);
        runSeconds(1.0);  // past the interval for the next case
    }
}

class KitGrenadeTest : public KitWeaponTest {
protected:
    KitGrenadeTest() {
        grenade = &world().createNode("Grenade", eyes).addComponent<KitWeaponBehavior>();
        grenade->isGrenade = true;
        grenade->haveWeapon = true;
        grenade->ammo = 3;
        grenade->damage = 40.0f;
        grenade->blastRadius = 5.0f;
        grenade->aim = *eyes;
    }

    KitWeaponBehavior* grenade = nullptr;
};

// The hook reads ammo while throwGrenade() is still running: it sees 3, and 2 are left after the
// return. The starting -1 would remain if the hook never ran.
TEST_F(KitGrenadeTest, ThrownHookRunsOnTheThrowFrameBeforeTheRoundIsUsed) {
    frames(1);
    int ammoAtHook = -1;
    hooks.during = [&](const HookCall& h) {
        if (h.hook == "grenadeThrown") ammoAtHook = grenade->ammo;
    };
    ASSERT_TRUE(grenade->throwGrenade());
    EXPECT_EQ(ammoAtHook, 3);
    EXPECT_EQ(grenade->ammo, 2);
    // The recorded frame equals the current one, so the hook was not put off to a later frame.
    EXPECT_EQ(hooks.calls.back().frame, frameCount());
}

}  // namespace
