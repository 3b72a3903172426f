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
    myscore = world().store().getInt(keys::coins);
    show(myscore, scores, scores1, scores2);
}

void Statistics::LevelsScore() {
    PrefsStore& store = world().store();
    Levelcurrentscore = world().random().range(kLevelPointsMin, kLevelPointsMax + 1);
    LevelScore += Levelcurrentscore;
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
