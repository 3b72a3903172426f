#pragma once
// KitEnemyDamage: an enemy of the second kit, with hit points.
//
// Callers: dealShotDamage and grenades call applyDamage. While the component
// is enabled every positive hit lowers hitPoints (floor 0); the first time
// they reach 0 the enemy is marked dead, once. After each such hit, dead or
// not, the game's enemyDamageProcessed hook runs: it decides what a death
// pays and usually switches this component off. A disabled component takes
// no hits and calls no hook. enemyDamageStarted runs from start.
//
// The fields below the hit points belong to the game's hooks. Units: hit points.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/Text.h"

#include <vector>

namespace engine {

class KitEnemyDamage : public Copyable<KitEnemyDamage> {
public:
    float hitPoints = 100.0f;

    // Fields the game's hooks own.
    Ref<SceneNode> Enemy{"Enemy"};
    std::vector<Ref<SceneNode>> scoreobjects;
    int curentindex = 0;
    int score = 0;
    int currentscore = 0;
    Ref<Text> textScore{"textScore"};

    bool isDead() const { return dead_; }
    // Returns whether the hit counted (enabled and a positive amount).
    bool applyDamage(float amount);

    void start() override;  // enemyDamageStarted

private:
    bool dead_ = false;
};

}  // namespace engine
