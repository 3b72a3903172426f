#pragma once
// Statistics: the level's kills, hitting shots, grenades thrown and level
// score. Each figure goes to three labels: the HUD and both end panels.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/runtime/ComponentLinks.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>

class Statistics : public engine::Component {
public:
    static constexpr int kLevelPointsMin = 100;  // per kill, inclusive
    static constexpr int kLevelPointsMax = 149;

    std::int32_t LevelScore = 0;
    std::int32_t Levelcurrentscore = 0;  // points of the kill being counted
    engine::Ref<engine::Text> LevellScore{"LevellScore"};
    engine::Ref<engine::Text> LevellScore1{"LevellScore1"};
    engine::Ref<engine::Text> LevellScore2{"LevellScore2"};
    std::int32_t LevelssScore = 0;  // level score as read back from the store
    std::int32_t myscore = 0;       // coin balance as last read
    engine::Ref<engine::Text> scores{"scores"};
    engine::Ref<engine::Text> scores1{"scores1"};
    engine::Ref<engine::Text> scores2{"scores2"};
    std::int32_t KillEnemyCount = 0;
    engine::Ref<engine::Text> KilledEnemies{"KilledEnemies"};
    engine::Ref<engine::Text> KilledEnemies1{"KilledEnemies1"};
    engine::Ref<engine::Text> KilledEnemies2{"KilledEnemies2"};
    std::int32_t BulletCount = 0;  // shots that hit any collider
    engine::Ref<engine::Text> BulletCount1{"BulletCount1"};
    engine::Ref<engine::Text> BulletCount2{"BulletCount2"};
    engine::Ref<engine::Text> BulletCount3{"BulletCount3"};
    std::int32_t GrenadeCount = 0;
    engine::Ref<engine::Text> GrenadeCount1{"GrenadeCount1"};
    engine::Ref<engine::Text> GrenadeCount2{"GrenadeCount2"};
    engine::Ref<engine::Text> GrenadeCount3{"GrenadeCount3"};
    static inline engine::Ref<Statistics> instance{"Statistics.instance"};

    // What the level's screen links: the three copies of every figure.
    static const engine::Linkable<Statistics> links;

    void awake() override;  // creation: publishes instance

    const std::string& Scores1() const;
    void setScores1(std::string value);

    void killingEnemies();
    void CoinScore();
    void LevelsScore();
    void TotalBullets();
    void TotalGrenades();
};
