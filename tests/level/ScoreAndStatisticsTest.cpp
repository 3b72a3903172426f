/*
 * Builds a small level HUD in code and checks how kills, hits and throws move numbers between the
 * counter, the statistics, the store and the labels. The fixture only registers the scene; loading
 * it runs the builder, which creates fresh components and points the fixture's members at them. A
 * kill goes through the statistics first and the counter second, and several expectations depend
 * on that order. The coin balance lives in the store, so it outlasts a level, while the kill count
 * and level score begin again with each load.
 */
#include "level/ScoreScript.h"
#include "level/Statistics.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Text.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The rules, as the game promises them: a kill pays 100-199 coins and
// 100-149 level points, both ends included.
constexpr int kKillCoinsLow = 100;
constexpr int kKillCoinsHigh = 199;
constexpr int kKillPointsLow = 100;
constexpr int kKillPointsHigh = 149;

using Labels = std::array<Text*, 3>;

// A level HUD with the coin counter, its reward objects and every statistics label.
struct ScoreTest : testing_support::EngineTest {
    // The builder reads this and wireHud at load time, so a test has to set them before calling
    // start().
    int rewardCount = 4;
    bool wireHud = true;

    ScoreScript* counter = nullptr;
    Statistics* stats = nullptr;
    Text* hud = nullptr;
    std::vector<SceneNode*> rewards;
    Labels levelScore{}, coins{}, kills{}, bullets{}, grenades{};

    void SetUp() override {
        // The lambda runs at each load, not here, and tests may load the scene more than once.
        // Pointers taken before a load must not be used after it.
        world().registerScene("Level", [this](World& w) {
            SceneNode& root = w.createNode("HUD");
            hud = &w.createNode("Coins", &root).addComponent<Text>();
            counter = &root.addComponent<ScoreScript>();
            if (wireHud) counter->textScore = *hud;
            // A second load would otherwise append to pointers from the previous scene, and
            // activeRewards() would read nodes that are gone.
            rewards.clear();
            for (int i = 0; i < rewardCount; ++i) {
                SceneNode& reward = w.createNode("Reward" + std::to_string(i), &root);
                // Rewards begin hidden, so any that is active later was switched on by the
                // counter.
                reward.setActive(false);
                counter->scoreobjects.emplace_back(reward);
                rewards.push_back(&reward);
            }

            stats = &root.addComponent<Statistics>();
            // Gives each statistics field its own label node, named after the field, and keeps the
            // same Text in the fixture's array, so out[i] and fields[i] refer to one object.
            auto wire = [&](Labels& out, std::array<Ref<Text>*, 3> fields) {
                for (std::size_t i = 0; i < fields.size(); ++i) {
                    out[i] = &w.createNode(fields[i]->fieldName(), &root).addComponent<Text>();
                    *fields[i] = *out[i];
                }
            };
            wire(levelScore, {&stats->LevellScore, &stats->LevellScore1, &stats->LevellScore2});
            wire(coins, {&stats->scores, &stats->scores1, &stats->scores2});
            wire(kills, {&stats->KilledEnemies, &stats->KilledEnemies1, &stats->KilledEnemies2});
            wire(bullets, {&stats->BulletCount1, &stats->BulletCount2, &stats->BulletCount3});
            wire(grenades, {&stats->GrenadeCount1, &stats->GrenadeCount2, &stats->GrenadeCount3});
        });
    }

    // With no balance given, the store is left as it is. The balance must be written before the
    // load, and the one frame afterwards lets the counter run its start and first update.
    void start(std::optional<int> balance) {
        if (balance) store().setInt(keys::coins, *balance);
        world().loadSceneNow("Level");
        frames(1);
    }

    // What the kit's enemy death hook does, in its order.
    void kill() {
        // Statistics go first, so they read the coin balance before the counter adds this kill's
        // pay. Swapping the calls would break the expectation that the coin labels trail the HUD.
        Statistics::instance->killingEnemies();
        ScoreScript::instance->NewRandomObject();
    }

    int balance() { return store().getInt(keys::coins); }

    int activeRewards() const {
        return static_cast<int>(std::count_if(rewards.begin(), rewards.end(), [](SceneNode* r) { return r->activeSelf(); }));
    }
};

// Passes only if all three labels hold the value as plain decimal text.
void expectShows(const Labels& labels, int value) {
    for (const Text* label : labels) EXPECT_EQ(label->text, std::to_string(value));
}

TEST_F(ScoreTest, CounterPublishesItselfOnStartAndShowsTheStoredBalance) {
    struct Case {
        std::optional<int> stored;
        int shown;
    };
    // A missing key and a stored 0 must look the same on screen, hence two cases that show 0.
    for (const Case c : {Case{750, 750}, Case{std::nullopt, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.shown);
        // Without this, the case with no stored balance would still find the 750 written by the
        // case before it.
        store().deleteAll();
        if (c.stored) store().setInt(keys::coins, *c.stored);
        world().loadSceneNow("Level");
        EXPECT_EQ(Statistics::instance.get(), stats) << "statistics publish on creation";
        EXPECT_NE(ScoreScript::instance.get(), counter) << "the counter waits for its start";
        frames(1);
        EXPECT_EQ(ScoreScript::instance.get(), counter);
        EXPECT_EQ(counter->score, c.shown);
        EXPECT_EQ(hud->text, std::to_string(c.shown));
        EXPECT_EQ(counter->curentindex, 0);
        EXPECT_EQ(counter->currentscore, 0);
    }
}

TEST_F(ScoreTest, PerFrameCopyFollowsAGrantWrittenStraightToTheStore) {
    start(100);
    store().setInt(keys::coins, 1100);  // a rewarded video's payment
    frames(1);
    EXPECT_EQ(counter->score, 1100);
    EXPECT_EQ(hud->text, "1100");

    // No frame runs after this kill, so the score and the HUD text must be brought up to date by
    // the kill itself.
    kill();
    EXPECT_GE(balance(), 1100 + kKillCoinsLow);
    EXPECT_LE(balance(), 1100 + kKillCoinsHigh);
    EXPECT_EQ(counter->score, balance());
    EXPECT_EQ(hud->text, std::to_string(balance()));
}

TEST_F(ScoreTest, KillInTheFrameOfAGrantPaysOnTheCopyOnScreen) {
    start(100);
    store().setInt(keys::coins, 5000);  // not yet seen by a frame
    // The pay is added to the counter's copy of 100, giving 200 to 299, and that sum is what the
    // store holds afterwards.
    counter->NewRandomObject();
    EXPECT_GE(counter->score, 100 + kKillCoinsLow);
    EXPECT_LE(counter->score, 100 + kKillCoinsHigh);
    EXPECT_EQ(balance(), counter->score);
}

TEST_F(ScoreTest, ThreeKillsCountAndScoreWithinTheirRanges) {
    start(1000);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const int coinsBefore = balance();
        const int levelBefore = stats->LevelScore;
        kill();
        EXPECT_GE(balance() - coinsBefore, kKillCoinsLow);
        EXPECT_LE(balance() - coinsBefore, kKillCoinsHigh);
        EXPECT_GE(stats->LevelScore - levelBefore, kKillPointsLow);
        EXPECT_LE(stats->LevelScore - levelBefore, kKillPointsHigh);
        EXPECT_EQ(stats->KillEnemyCount, k);
        expectShows(kills, k);
        frames(1);
    }
    // Three kills add up to 3 x 100 = 300 at least, and at most 3 x 149 = 447 points and 3 x 199 =
    // 597 coins.
    EXPECT_GE(stats->LevelScore, 300);
    EXPECT_LE(stats->LevelScore, 447);
    EXPECT_GE(balance() - 1000, 300);
    EXPECT_LE(balance() - 1000, 597);
    // The running level score is kept in three places that must agree after a kill: the store,
    // LevelScore and LevelssScore.
    EXPECT_EQ(store().getInt(keys::levelScore), stats->LevelScore);
    EXPECT_EQ(stats->LevelssScore, stats->LevelScore);
    expectShows(levelScore, stats->LevelScore);
    EXPECT_EQ(stats->Levelcurrentscore, 0);
    EXPECT_EQ(counter->currentscore, 0);
}

TEST_F(ScoreTest, StatisticsCoinLabelsLagTheHudByOneKill) {
    start(400);
    kill();
    // The statistics took their copy before the counter paid, so they hold the 400 from before the
    // kill.
    EXPECT_EQ(stats->myscore, 400);
    expectShows(coins, 400);
    EXPECT_EQ(stats->Scores1(), "400");
    EXPECT_GT(balance(), 400);
    EXPECT_EQ(hud->text, std::to_string(balance())) << "the HUD shows the new coins at once";

    frames(1);
    // The second kill's labels must show the balance left by the first, which is read here before
    // that kill changes it.
    const int afterFirst = balance();
    kill();
    expectShows(coins, afterFirst);
    EXPECT_EQ(hud->text, std::to_string(balance()));
    EXPECT_GT(balance(), afterFirst);
}

TEST_F(ScoreTest, HitsAndThrowsCountIntoTheirOwnThreeLabels) {
    start(0);
    // Three hits and two throws: the totals differ so that a count sent to the wrong set of labels
    // would show.
    for (int i = 0; i < 3; ++i) {
        stats->TotalBullets();
        if (i < 2) stats->TotalGrenades();
    }
    struct Case {
        const char* what;
        int count;
        const Labels& labels;
        int expected;
    };
    for (const Case& c : {Case{"bullets", stats->BulletCount, bullets, 3}, Case{"grenades", stats->GrenadeCount, grenades, 2}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.count, c.expected);
        expectShows(c.labels, c.expected);
    }
    EXPECT_EQ(stats->KillEnemyCount, 0);
    EXPECT_EQ(stats->LevelScore, 0);
    // The key is absent rather than 0, which shows that hits and throws do not write the level
    // score at all.
    EXPECT_FALSE(store().hasKey(keys::levelScore));
    EXPECT_EQ(balance(), 0);
}

TEST_F(ScoreTest, ExactlyOneRewardObjectStaysShown) {
    // With one object each pick after the first is a repeat; two and five objects also test the
    // choice between several.
    for (const int count : {1, 2, 5}) {
        SCOPED_TRACE(count);
        rewardCount = count;
        start(0);
        std::set<int> picked;
        bool sawRepeat = false;
        for (int k = 0; k < 60; ++k) {
            const int before = counter->curentindex;
            counter->NewRandomObject();
            // These two checks stop the test on failure because the index is used on the rewards
            // vector just below.
            ASSERT_GE(counter->curentindex, 0);
            ASSERT_LT(counter->curentindex, count);
            EXPECT_EQ(activeRewards(), 1);
            EXPECT_TRUE(rewards[static_cast<std::size_t>(counter->curentindex)]->activeSelf());
            // The first pick is left out: curentindex is 0 before it, yet no object has been
            // shown, so a match there is not a repeat.
            sawRepeat = sawRepeat || (k > 0 && counter->curentindex == before);
            picked.insert(counter->curentindex);
        }
        EXPECT_TRUE(sawRepeat) << "a pick equal to the shown index was exercised";
        EXPECT_EQ(static_cast<int>(picked.size()), count) << "every reward object is reachable";
    }
}

TEST_F(ScoreTest, RandomRangesHoldOverManyKillsWithFixedSeeds) {
    start(0);
    // Counts on across the seeds, since the scene is loaded once and the statistics are never
    // reset: 3 x 3000 = 9000 kills at the end.
    int killsMade = 0;
    for (const std::uint64_t seed : {20240607ULL, 1ULL, 987654321ULL}) {
        SCOPED_TRACE(seed);
        // A fixed seed makes the run repeatable, so a failure can be reproduced with the seed
        // named in the trace.
        world().random().reseed(seed);
        // The minimum starts at the largest int so that the first kill replaces it whatever it
        // pays.
        int coinMin = std::numeric_limits<int>::max(), coinMax = 0;
        int pointMin = std::numeric_limits<int>::max(), pointMax = 0;
        // There are 100 possible coin amounts and 50 point amounts, so 3000 kills give each value
        // many chances to come up, the two ends included.
        for (int k = 0; k < 3000; ++k, ++killsMade) {
            const int coinsBefore = balance();
            const int levelBefore = stats->LevelScore;
            kill();
            const int paid = balance() - coinsBefore;
            const int points = stats->LevelScore - levelBefore;
            coinMin = std::min(coinMin, paid);
            coinMax = std::max(coinMax, paid);
            pointMin = std::min(pointMin, points);
            pointMax = std::max(pointMax, points);
        }
        // Both ends reached, none passed: an off-by-one at either end shows here.
        EXPECT_EQ(coinMin, kKillCoinsLow);
        EXPECT_EQ(coinMax, kKillCoinsHigh);
        EXPECT_EQ(pointMin, kKillPointsLow);
        EXPECT_EQ(pointMax, kKillPointsHigh);
    }
    EXPECT_EQ(stats->KillEnemyCount, killsMade);
    EXPECT_EQ(store().getInt(keys::levelScore), stats->LevelScore);
}

TEST_F(ScoreTest, ANewLevelStartsFromZeroAndOverwritesDiamond) {
    start(0);
    for (int k = 0; k < 3; ++k) kill();
    const int coinsAfterFirstLevel = balance();
    // These references test as false once their component is destroyed. The plain pointers cannot
    // serve here, because the load points them at the new components.
    Ref<Statistics> oldStats = stats;
    Ref<ScoreScript> oldCounter = counter;

    world().loadSceneNow("Level");
    frames(1);
    EXPECT_FALSE(oldStats);
    EXPECT_FALSE(oldCounter);
    EXPECT_EQ(Statistics::instance.get(), stats);
    EXPECT_EQ(ScoreScript::instance.get(), counter);
    EXPECT_EQ(counter->score, coinsAfterFirstLevel) << "coins carry over through the store";
    EXPECT_EQ(stats->KillEnemyCount, 0);

    kill();
    EXPECT_EQ(stats->KillEnemyCount, 1);
    // The first level scored at least 300, so any carry-over would push this well past 149.
    EXPECT_LE(stats->LevelScore, kKillPointsHigh);
    EXPECT_EQ(store().getInt(keys::levelScore), stats->LevelScore) << "the last level's score is not added on";
}

TEST_F(ScoreTest, Scores1ReadsAndWritesTheMiddleCoinLabel) {
    start(0);
    // Writing and reading are checked separately: the setter must reach the label, and the getter
    // must see text put there directly. The first label stays empty, so only the middle one is
    // bound.
    stats->setScores1("12");
    EXPECT_EQ(coins[1]->text, "12");
    EXPECT_EQ(coins[0]->text, "");
    coins[1]->text = "34";
    EXPECT_EQ(stats->Scores1(), "34");
}

TEST_F(ScoreTest, MissingContentIsReportedAndPaysNothing) {
    // With no reward objects there is nothing to pick, and the call must throw before it touches
    // the balance.
    rewardCount = 0;
    start(300);
    EXPECT_THROW(counter->NewRandomObject(), ContentError);
    EXPECT_EQ(balance(), 300);

    rewardCount = 2;
    start(300);
    // Index 7 is outside an array of two. The throw has to come before the payment and before any
    // reward is switched on.
    counter->curentindex = 7;  // set past the array in the scene
    EXPECT_THROW(counter->NewRandomObject(), ContentError);
    EXPECT_EQ(balance(), 300);
    EXPECT_EQ(activeRewards(), 0);
}

TEST_F(ScoreTest, UnsetHudLabelIsLoggedByName) {
    wireHud = false;
    // Both messages are announced before start() because its single frame runs the counter's start
    // and then its update, and each reports the missing label.
    expectError("ScoreScript on 'HUD' (start): textScore is not set");
    expectError("ScoreScript on 'HUD' (update): textScore is not set");
    start(300);
    EXPECT_EQ(ScoreScript::instance.get(), counter) << "published before the failing label";
}

}  // namespace
