/*
 * Checks when KitEnemyDamage calls its two hooks and what state a hook sees. Hits go in through
 * applyDamage, while the fixture's hooks object records the calls and can run a callback during
 * each, which lets a test read the enemy or even switch it off in the middle of a hit.
 */
#include "platform/kits/KitEnemyDamage.h"

#include "KitTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using kit_testing::HookCall;
using kit_testing::KitTest;

namespace {

class KitEnemyDamageTest : public KitTest {
protected:
    KitEnemyDamage& makeEnemy() {
        auto& e = world().createNode("Raider").addComponent<KitEnemyDamage>();
        frames(1);
        return e;
    }
    // Records what the component shows each time the processed hook runs.
    void watchProcessed(KitEnemyDamage& e) {
        // Holds a reference to e, so the enemy must live as long as the callback can run.
        hooks.during = [this, &e](const HookCall& c) {
            if (c.hook == "enemyDamageProcessed") seen_.push_back({e.hitPoints, e.isDead()});
        };
    }
    struct Seen {
        float hitPoints;
        bool dead;
    };
    std::vector<Seen> seen_;
};

TEST_F(KitEnemyDamageTest, StartedHookRunsOnceAtStart) {
    auto& e = world().createNode("Raider").addComponent<KitEnemyDamage>();
    EXPECT_EQ(hooks.count("enemyDamageStarted"), 0);
    frames(3);
    EXPECT_EQ(hooks.count("enemyDamageStarted", &e), 1);
    EXPECT_EQ(hooks.calls.size(), 1u);
}

TEST_F(KitEnemyDamageTest, ProcessedHookFollowsEveryHitWithTheHitAlreadyApplied) {
    KitEnemyDamage& e = makeEnemy();
    watchProcessed(e);
    // From 100: 70, then 40, then 50 more stops at 0 instead of -10, and the hit on the dead
    // changes nothing. That last one still returns true and still calls the hook.
    for (float hit : {30.0f, 30.0f, 50.0f, 10.0f}) EXPECT_TRUE(e.applyDamage(hit));

    ASSERT_EQ(seen_.size(), 4u);
    const float expected[] = {70.0f, 40.0f, 0.0f, 0.0f};
    const bool dead[] = {false, false, true, true};
    for (std::size_t i = 0; i < seen_.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(seen_[i].hitPoints, expected[i]);
        EXPECT_EQ(seen_[i].dead, dead[i]);
    }
}

TEST_F(KitEnemyDamageTest, SwitchedOffTakesNoHitsAndCallsNoHook) {
    KitEnemyDamage& e = makeEnemy();
    e.applyDamage(20.0f);
    e.setEnabled(false);
    EXPECT_FALSE(e.applyDamage(20.0f));
    EXPECT_FLOAT_EQ(e.hitPoints, 80.0f);
    EXPECT_EQ(hooks.count("enemyDamageProcessed", &e), 1);

    e.setEnabled(true);
    EXPECT_TRUE(e.applyDamage(20.0f));
    EXPECT_FLOAT_EQ(e.hitPoints, 60.0f);
    EXPECT_EQ(hooks.count("enemyDamageProcessed", &e), 2);
}

TEST_F(KitEnemyDamageTest, HookThatSwitchesTheDeadOffEndsTheHooks) {
    // What the game does on a death: pay once, then switch the enemy off.
    KitEnemyDamage& e = makeEnemy();
    int paid = 0;
    hooks.during = [&](const HookCall& c) {
        if (c.hook != "enemyDamageProcessed" || e.hitPoints > 0.0f) return;
        ++paid;
        e.setEnabled(false);
    };
    // The first hit leaves 40, the second kills, pays and switches the enemy off; the other two
    // are refused without a hook call, so it runs twice and pays once.
    for (int i = 0; i < 4; ++i) e.applyDamage(60.0f);
    EXPECT_EQ(hooks.count("enemyDamageProcessed", &e), 2);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(e.isDead());
    EXPECT_FLOAT_EQ(e.hitPoints, 0.0f);
}

}  // namespace
