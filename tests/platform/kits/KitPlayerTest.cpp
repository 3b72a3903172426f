/*
 * Covers a player's hit points and the hooks it raises while living, being hurt, healing and
 * asking for health kits. The hit points present when the component starts become its full value,
 * the ceiling for heal(). So the helper sets them before the first frame, and tests run that frame
 * before they hurt or heal the player. Kits are left to the game's hook, which the recorder's
 * callback plays here.
 */
#include "platform/kits/KitPlayer.h"

#include "KitTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using kit_testing::HookCall;
using kit_testing::KitTest;

namespace {

class KitPlayerTest : public KitTest {
protected:
    // Call it before stepping a frame: the start has not run yet, so this value also becomes
    // fullHitPoints().
    KitPlayer& makePlayer(float hitPoints) {
        auto& p = world().createNode("Player").addComponent<KitPlayer>();
        p.hitPoints = hitPoints;
        return p;
    }
};

TEST_F(KitPlayerTest, StartedOnceWithHitPointsInPlaceThenFrameHookEveryFrame) {
    KitPlayer& player = makePlayer(80.0f);
    // No player starts with -1, so a hook that never ran would show.
    float seenHitPoints = -1.0f;
    float seenFull = -1.0f;
    hooks.during = [&](const HookCall& c) {
        if (c.hook != "playerStarted") return;
        seenHitPoints = player.hitPoints;
        seenFull = player.fullHitPoints();
    };
    // The world's count goes up before the hooks run, so the first frame stepped is one past the
    // present count.
    const auto first = frameCount() + 1;
    frames(4);

    EXPECT_EQ(hooks.names(), (std::vector<std::string>{"playerStarted", "playerFrame", "playerFrame", "playerFrame",
                                                       "playerFrame"}));
    // Call 0 is playerStarted and shares its frame with the first playerFrame, hence the minus
    // one: call 1 falls in `first` and call 4 in `first` + 3.
    for (std::size_t i = 1; i < hooks.calls.size(); ++i) {
        EXPECT_EQ(hooks.calls[i].frame, first + static_cast<std::int64_t>(i) - 1);
        EXPECT_EQ(hooks.calls[i].subject, &player);
    }
    EXPECT_EQ(hooks.calls[0].frame, first);
    EXPECT_FLOAT_EQ(seenHitPoints, 80.0f);
    EXPECT_FLOAT_EQ(seenFull, 80.0f);
}

TEST_F(KitPlayerTest, DamageLowersHitPointsAndFloorsAtZero) {
    struct Case {
        const char* name;
        float start;
        std::vector<float> hits;
        float expected;
        bool dead;
    };
    const Case cases[] = {
        {"one hit", 100.0f, {30.0f}, 70.0f, false},
        {"overkill floors", 100.0f, {60.0f, 60.0f}, 0.0f, true},
        {"exactly all", 50.0f, {50.0f}, 0.0f, true},
        {"hits after death ignored", 40.0f, {40.0f, 10.0f}, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitPlayer& p = makePlayer(c.start);
        frames(1);
        // With 60 twice, 100 goes to 40 and then to 0, not -20.
        for (float h : c.hits) p.applyDamage(h);
        EXPECT_FLOAT_EQ(p.hitPoints, c.expected);
        EXPECT_EQ(p.isDead(), c.dead);
    }
}

TEST_F(KitPlayerTest, DeathIsFinal) {
    KitPlayer& p = makePlayer(100.0f);
    frames(1);
    EXPECT_TRUE(p.applyDamage(100.0f));
    EXPECT_TRUE(p.isDead());
    EXPECT_FALSE(p.applyDamage(5.0f));
    p.heal(50.0f);
    EXPECT_FLOAT_EQ(p.hitPoints, 0.0f);
    EXPECT_TRUE(p.isDead());
}

TEST_F(KitPlayerTest, HealRestoresUpToStartingHitPoints) {
    KitPlayer& p = makePlayer(90.0f);
    frames(1);
    p.applyDamage(50.0f);
    // A negative heal is ignored; otherwise the 40 left would drop to 30.
    p.heal(-10.0f);
    EXPECT_FLOAT_EQ(p.hitPoints, 40.0f);
    p.heal(20.0f);
    EXPECT_FLOAT_EQ(p.hitPoints, 60.0f);
    // 60 + 100 would be 160, but healing stops at the 90 the player started with.
    p.heal(100.0f);
    EXPECT_FLOAT_EQ(p.hitPoints, 90.0f);
}

TEST_F(KitPlayerTest, HealthKitGoesToTheGameEachTime) {
    KitPlayer& p = makePlayer(100.0f);
    frames(1);
    // Drops the start and frame calls of the first frame, so the total of 2 below counts kit
    // requests alone.
    hooks.calls.clear();
    // The game's hook decides what a kit restores.
    hooks.during = [&](const HookCall& c) {
        if (c.hook == "healthKitRequested") p.hitPoints += 5.0f;
    };
    p.useHealthKit();
    p.useHealthKit();
    EXPECT_EQ(hooks.count("healthKitRequested", &p), 2);
    EXPECT_EQ(hooks.calls.size(), 2u);
    // 100 + 5 + 5: a hook that writes the field directly isn't held to the ceiling that heal()
    // keeps.
    EXPECT_FLOAT_EQ(p.hitPoints, 110.0f);
}

}  // namespace
