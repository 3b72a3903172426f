/*
 * Keeps the level's running totals and writes each new one into three labels at once. A kill sets
 * off the longest path: it raises the kill count, rereads the coin balance from the store, then
 * rolls and saves points. Hits and grenades touch only their own counter and labels. awake()
 * publishes the component through the static instance.
 */
#include "level/Statistics.h"

#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"

#include <string>
#include <utility>

using namespace engine;

namespace {
void show(std::int32_t value, const Ref<Text>& a, const Ref<Text>& b, const Ref<Text>& c) {
    const std::string text = std::to_string(value);
    a->text = text;
    b->text = text;
    c->text = text;
}
}  // namespace

const Linkable<Statistics> Statistics::links{
    {field("LevellScore", &Statistics::LevellScore), field("LevellScore1", &Statistics::LevellScore1),
     field("LevellScore2", &Statistics::LevellScore2), field("scores", &Statistics::scores),
     field("scores1", &Statistics::scores1), field("scores2", &Statistics::scores2),
     field("KilledEnemies", &Statistics::KilledEnemies), field("KilledEnemies1", &Statistics::KilledEnemies1),
     field("KilledEnemies2", &Statistics::KilledEnemies2), field("BulletCount1", &Statistics::BulletCount1),
     field("BulletCount2", &Statistics::BulletCount2), field("BulletCount3", &Statistics::BulletCount3),
     field("GrenadeCount1", &Statistics::GrenadeCount1), field("GrenadeCount2", &Statistics::GrenadeCount2),
     field("GrenadeCount3", &Statistics::GrenadeCount3)},
    {}};

// The assignment is unconditional, so a component created later takes the place of an earlier one.
void Statistics::awake() { instance = this; }

const std::string& Statistics::Scores1() const { return scores1->text; }

void Statistics::setScores1(std::string value) { scores1->text = std::move(value); }

// Runs before the kill's coins are paid, so the coin labels lag the HUD by one kill.
void Statistics::killingEnemies() {
    ++KillEnemyCount;
    CoinScore();
    LevelsScore();
    show(KillEnemyCount, KilledEnemies, KilledEnemies1, KilledEnemies2);
}

void Statistics::CoinScore() {
    // Only reads the balance; nothing in this class changes it.
    myscore = world().store().getInt(keys::coins);
    show(myscore, scores, scores1, scores2);
}

void Statistics::LevelsScore() {
    PrefsStore& store = world().store();
    // The upper bound is exclusive, so the + 1 lets 149 come up. With LevelScore at 120, a roll of
    // 130 makes 250.
    Levelcurrentscore = world().random().range(kLevelPointsMin, kLevelPointsMax + 1);
    LevelScore += Levelcurrentscore;
    // Saves the running total, not the roll. LevelScore begins at 0 in a new component, so its
    // first kill replaces what the key held.
    store.setInt(keys::levelScore, LevelScore);
    LevelssScore = store.getInt(keys::levelScore);
    show(LevelssScore, LevellScore, LevellScore1, LevellScore2);
    Levelcurrentscore = 0;
}

void Statistics::TotalBullets() {
    ++BulletCount;
    show(BulletCount, BulletCount1, BulletCount2, BulletCount3);
}

void Statistics::TotalGrenades() {
    ++GrenadeCount;
    show(GrenadeCount, GrenadeCount1, GrenadeCount2, GrenadeCount3);
}
