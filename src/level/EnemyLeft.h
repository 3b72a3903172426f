#pragma once
// EnemyLeft: the kill tally. Counts down from the level's kill target (the
// kill hooks lower myenemiesleft) and completes the level 2 s of scaled time
// after the first frame the tally reads 0. LevelComp starts once each time
// the tally comes to 0 (and again after its node was deactivated), never
// once per frame: paused at 0, frames must not pile up sleeping sequences.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <vector>

class EnemyLeft : public engine::Component {
public:
    static constexpr double kCompleteDelay = 2.0;  // scaled seconds
    static constexpr std::string_view kEnemyTag = "Flesh";

    std::int32_t enemiesLeft = 0;  // "Flesh" nodes found this frame; informational
    bool killedAllEnemies = false;
    std::vector<engine::Ref<engine::SceneNode>> enemies;
    std::int32_t enterTotalEnimes = 0;  // kills that complete this level
    engine::Ref<engine::Text> finalEnemyShowText{"finalEnemyShowText"};
    std::int32_t myenemiesleft = 0;  // kills still needed
    static inline engine::Ref<EnemyLeft> instance{"EnemyLeft.instance"};

    void awake() override;  // creation: publishes instance
    void start() override;
    void update() override;
    void onDisable() override;

    engine::TimedSequence LevelComp();
    // The HUD text, kills still needed (never below 0) of the total: from
    // update, and from the kill hooks so a kill shows in the frame it happens.
    void showTally();

private:
    bool completionStarted_ = false;  // LevelComp runs for the present stay at 0
    std::uint64_t enemiesVersion_ = ~std::uint64_t{0};  // tagged-node version `enemies` was found at
};
