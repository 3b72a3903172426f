/*
 * Drives the real level scene through hits, throws, health kits and kills, then compares the
 * store, the statistics and the HUD texts. A test writes the store, loads a level through the
 * fixture, acts on kit components and runs a frame where the HUD has to catch up. Store changes
 * such as coins and kits are there as soon as the call returns, while texts are read after a
 * frame. Where rewards are random, the generator is reseeded after the level has loaded, so the
 * draws under test start from a known state.
 */
#include "level/EnemyLeft.h"
#include "level/GameKitHooks.h"
#include "level/GameManager.h"
#include "level/Statistics.h"
#include "platform/kits/KitEnemyDamage.h"
#include "platform/kits/KitPlayer.h"
#include "platform/kits/KitWeaponBehavior.h"
#include "platform/kits/Damage.h"
#include "platform/physics/Collider.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Image.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

using namespace engine;

namespace {

// The game's hooks, seen through the game's own level scene.
struct GameKitHooksTest : testing_support::EngineTest {
    // The level must be in the store before the scene starts, since that is how the scene is told
    // which one to play. Two frames then let the level settle before a test acts.
    void play(int level) {
        store().setInt(keys::level, level);
        startScene("GamePlay");
        frames(2);
    }
    KitPlayer& player() { return *world().findByName("Player")->getComponent<KitPlayer>(); }
    std::string text(std::string_view path) { return world().findByPath(path)->getComponent<Text>()->text; }
};

// Lands one hit in its update. Made after the level, it runs after the
// enemies in the frame, as the player's projectiles do.
class LateHit : public Copyable<LateHit> {
public:
    SceneNode* target = nullptr;
    float amount = 100.0f;
    void update() override {
        // Exchanging the target for null before the hit makes this a single shot: later frames do
        // nothing until a test sets a target again.
        if (target) dealShotDamage(*std::exchange(target, nullptr), amount);
    }
};

// The stats block and the tally show a kill in the frame it happens, however
// late in the frame the killing hit lands.
TEST_F(GameKitHooksTest, AKillShowsOnTheHudInTheFrameOfTheHit) {
    play(5);
    LateHit& late = world().createNode("LateHit").addComponent<LateHit>();
    struct Step {
        const char* enemy;
        const char* kills;  // a raider adds no kill to the statistics
        const char* tally;
    };
    // The tally counts down from 12 with every enemy, raiders included. The kill rows count
    // soldiers only, so Raider1 takes the tally from 10 to 9 and leaves the kills at 2.
    const Step steps[] = {
        {"Npc1", "1", "11/12"},
        {"Npc2", "2", "10/12"},
        {"Raider1", "2", "9/12"},
        {"Npc3", "3", "8/12"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.enemy);
        // The hit lands during the next frame, not here, so that single frame has to both take the
        // hit and show it.
        late.target = world().findByPath(std::string("Levels/Level5/Enemies/") + step.enemy);
        frames(1);
        EXPECT_EQ(text("HUD/GamePlayPanel/Stats/Kills"), step.kills);
        EXPECT_EQ(text("HUD/GameOverPanel/Kills"), step.kills);
        EXPECT_EQ(text("HUD/LevelCompletePanel/Kills"), step.kills);
        EXPECT_EQ(text("HUD/GamePlayPanel/EnemyCount"), step.tally);
    }
}

// So does a hit on the player: the health rows of the frame, and the game
// over in the frame the last hit lands.
TEST_F(GameKitHooksTest, AHitOnThePlayerShowsInTheFrameOfTheHit) {
    play(5);
    LateHit& late = world().createNode("LateHit").addComponent<LateHit>();
    late.target = &player().node();
    late.amount = 30.0f;
    frames(1);
    for (const char* row : {"HUD/GamePlayPanel/Stats/Health", "HUD/GameOverPanel/Health", "HUD/LevelCompletePanel/Health"})
        EXPECT_EQ(text(row), "70") << row;
    EXPECT_FALSE(world().findByPath("HUD/GameOverPanel")->activeSelf());
    late.target = &player().node();
    // The first hit took 100 to 70, so this one brings the player to exactly 0, the edge at which
    // the game is over.
    late.amount = 70.0f;
    frames(1);
    EXPECT_EQ(text("HUD/GameOverPanel/Health"), "0");
    EXPECT_TRUE(world().findByPath("HUD/GameOverPanel")->activeSelf());
}

// A refill needs both missing health and at least one kit. It restores the full 100 whatever was
// lost and costs one kit: 30 points with 2 kits becomes 100 points with 1.
TEST_F(GameKitHooksTest, HealthKitRefillsOnlyAHurtPlayerWhoHasOne) {
    struct Case {
        const char* name;
        float damage;
        int kits;
        float hitPointsAfter;
        int kitsAfter;
    };
    const Case cases[] = {
        {"full health keeps the kits", 0.0f, 3, 100.0f, 3},
        {"hurt without kits stays hurt", 70.0f, 0, 30.0f, 0},
        {"hurt with kits is refilled", 70.0f, 2, 100.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reloads the level, so the player starts at full health again and only the
        // stored kit count carries over.
        store().setInt(keys::healthKits, c.kits);
        play(1);
        if (c.damage > 0.0f) dealShotDamage(player().node(), c.damage);
        player().useHealthKit();
        EXPECT_FLOAT_EQ(player().hitPoints, c.hitPointsAfter);
        EXPECT_EQ(store().getInt(keys::healthKits), c.kitsAfter);
        // The store already holds the new count; the HUD text needs a frame to follow.
        frames(1);
        EXPECT_EQ(text("HUD/GamePlayPanel/HealthKits"), std::to_string(c.kitsAfter));
    }
}

TEST_F(GameKitHooksTest, PlayerHudShowsTheShareOfStartingHealthInAllThreeRows) {
    play(1);
    EXPECT_FLOAT_EQ(player().TemporaryHealth, 100.0f);
    struct Case {
        float damage;  // dealt so far
        float fill;
        const char* shown;
    };
    // 70 and 40 leave float noise in the share (30.000002, 60.000004): never shown.
    for (const Case c : {Case{25.0f, 0.75f, "75"}, Case{70.0f, 0.3f, "30"}, Case{40.0f, 0.6f, "60"}}) {
        SCOPED_TRACE(c.damage);
        // Health is set outright from 100, so the cases do not add up: 25 damage gives 75, a fill
        // of 0.75 and the text "75", and the next case starts from 100 again.
        player().hitPoints = 100.0f - c.damage;
        frames(1);
        EXPECT_NEAR(player().HealthBar->fillAmount, c.fill, 1e-6f);
        for (auto path : {"HUD/GamePlayPanel/Stats/Health", "HUD/GameOverPanel/Health", "HUD/LevelCompletePanel/Health"})
            EXPECT_EQ(text(path), c.shown) << path;
    }
    EXPECT_FALSE(GameManager::instance->isOver);
}

TEST_F(GameKitHooksTest, GrenadeThrowCountsItAndCanLeaveMinusOneForTheControllerToClamp) {
    play(1);
    auto& grenade = *world().findByPath("Player/MainCamera/Weapons/Grenade")->getComponent<KitWeaponBehavior>();
    store().setInt(keys::grenade, 1);
    // This frame carries the stored count over to the weapon, so that it has a grenade to throw.
    frames(1);
    ASSERT_TRUE(grenade.throwGrenade());
    EXPECT_EQ(store().getInt(keys::grenade), 0);
    EXPECT_EQ(Statistics::instance->GrenadeCount, 1);
    EXPECT_EQ(text("HUD/GamePlayPanel/Stats/Grenades"), "1");

    // A throw with the store already at 0 leaves -1; the next frame shows 0.
    GameKitHooks().grenadeThrown(grenade);
    // The hook subtracts without a floor, so anything reading the store before the next frame can
    // see -1. The clamp to 0 belongs to the controller's per-frame work.
    EXPECT_EQ(store().getInt(keys::grenade), -1);
    frames(1);
    EXPECT_EQ(store().getInt(keys::grenade), 0);
    EXPECT_EQ(text("HUD/GamePlayPanel/GrenadeCount"), "0");
}

// The kill takes one off the enemies left and pays coins at once, but KillEnemyCount stays 0, as
// raiders are kept out of the statistics.
TEST_F(GameKitHooksTest, RaiderKillPaysCoinsButNoStatisticsAndSwitchesItOff) {
    play(3);
    store().setInt(keys::coins, 500);
    frames(1);
    SceneNode& raider = *world().findByPath("Levels/Level3/Enemies/Raider1");
    auto& damage = *raider.getComponent<KitEnemyDamage>();
    // 40 points leave the raider alive; the 100 that follow kill it.
    dealShotDamage(raider, 40.0f);
    EXPECT_EQ(store().getInt(keys::coins), 500) << "a hit that does not kill pays nothing";
    const int before = EnemyLeft::instance->myenemiesleft;
    dealShotDamage(raider, 100.0f);
    const int coins = store().getInt(keys::coins);
    // The balance was 500 and a kill pays 100 to 199, which gives 600 to 699.
    EXPECT_GE(coins, 600);
    EXPECT_LE(coins, 699);
    EXPECT_EQ(EnemyLeft::instance->myenemiesleft, before - 1);
    EXPECT_FALSE(damage.enabled());
    EXPECT_EQ(Statistics::instance->KillEnemyCount, 0);
    frames(1);
    EXPECT_EQ(raider.child("MinimapMarker"), nullptr) << "its marker is removed";
    // The component is disabled by now, so a further hit on the body must not reach the tally
    // again.
    dealShotDamage(raider, 100.0f);
    EXPECT_EQ(EnemyLeft::instance->myenemiesleft, before - 1) << "a switched-off raider counts once";
}

// A raider's kill pays by the same rule as a soldier's: 100-199 coins, both
// ends reached and none passed over many seeded kills.
TEST_F(GameKitHooksTest, RaiderKillsPayOneHundredToOneHundredNinetyNineCoins) {
    constexpr int kKillCoinsLow = 100;
    constexpr int kKillCoinsHigh = 199;
    play(3);
    auto& raider = *world().findByPath("Levels/Level3/Enemies/Raider1")->getComponent<KitEnemyDamage>();
    // With no health left the raider counts as dead, so the hook can be called on it directly,
    // again and again, without a new enemy for every kill.
    raider.hitPoints = 0.0f;
    store().setInt(keys::coins, 0);
    GameKitHooks hooks;
    for (const std::uint64_t seed : {7ULL, 20240607ULL}) {
        SCOPED_TRACE(seed);
        world().random().reseed(seed);
        // The starting values are set so that the first payment replaces both of them.
        int least = std::numeric_limits<int>::max(), most = 0;
        // 2000 kills over 100 possible amounts average twenty draws per amount, enough for both
        // ends to turn up with these fixed seeds.
        for (int k = 0; k < 2000; ++k) {
            const int before = store().getInt(keys::coins);
            hooks.enemyDamageProcessed(raider);  // what each death of a raider runs
            const int paid = store().getInt(keys::coins) - before;
            least = std::min(least, paid);
            most = std::max(most, paid);
        }
        EXPECT_EQ(least, kKillCoinsLow);
        EXPECT_EQ(most, kKillCoinsHigh);
    }
}

TEST_F(GameKitHooksTest, EitherKillPinsABalanceAtTheTop) {
    constexpr int kTop = std::numeric_limits<std::int32_t>::max();
    for (const char* enemy : {"Levels/Level3/Enemies/Npc1", "Levels/Level3/Enemies/Raider1"}) {
        SCOPED_TRACE(enemy);
        play(3);
        // Even the smallest reward of 100 would pass the top by 50, so either kind of kill must
        // stop at the largest 32-bit value instead of wrapping to a negative balance.
        store().setInt(keys::coins, kTop - 50);
        frames(1);
        dealShotDamage(*world().findByPath(enemy), 100.0f);
        frames(1);
        EXPECT_EQ(store().getInt(keys::coins), kTop);
        EXPECT_EQ(text("HUD/GamePlayPanel/Coins"), std::to_string(kTop));
    }
}

// Both kinds show the coin counter's reward objects; each remembers only its own last pick.
TEST_F(GameKitHooksTest, ExactlyOneRewardObjectIsShownAfterKillsOfEitherKind) {
    // Each kind remembers only its own last reward object, so the orders switch between kinds in
    // both directions. A kill of one kind must also hide what the other kind showed.
    const char* order[][3] = {{"Npc1", "Raider1", "Npc2"}, {"Raider1", "Npc1", "Npc2"}};
    for (std::uint64_t seed : {1u, 4u, 6u, 9u}) {
        for (const auto& kills : order) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", first " << kills[0]);
            play(3);
            // Loading may draw random numbers itself, so the seed is set after it and before the
            // first kill.
            world().random().reseed(seed);
            for (const char* name : kills) {
                dealShotDamage(*world().findByPath(std::string("Levels/Level3/Enemies/") + name), 100.0f);
                frames(1);
                int shown = 0;
                for (auto* reward : world().findByPath("HUD/GamePlayPanel/RewardObjects")->children())
                    shown += reward->activeSelf() ? 1 : 0;
                EXPECT_EQ(shown, 1) << "after " << name;
            }
        }
    }
}

// A soldier is moved to the ledge while the player stays away, which shows that the trigger does
// not ask who came near.
TEST_F(GameKitHooksTest, ClimbTriggerSwitchesOnForAnyoneComingNear) {
    play(1);
    SceneNode& ledge = *world().findByPath("Levels/Level1/Ledge");
    auto& climb = *ledge.child("ClimbTrigger")->getComponent<BoxCollider>();
    EXPECT_FALSE(climb.enabled());
    // Up to its climbable (+z) face.
    world().findByPath("Levels/Level1/Enemies/Npc1")->setPosition(ledge.position() + glm::vec3(0.0f, 0.0f, 1.5f));
    // Detection is given a few frames after the move, as the position is changed from outside the
    // scene's own update.
    frames(3);
    EXPECT_TRUE(climb.enabled());
}

}  // namespace
