#include "platform/kits/KitEnemyDamage.h"

#include "platform/kits/KitHooks.h"

#include <algorithm>

namespace engine {

void KitEnemyDamage::start() { kitHooks().enemyDamageStarted(*this); }

bool KitEnemyDamage::applyDamage(float amount) {
    if (!enabled() || !(amount > 0.0f)) return false;
    hitPoints = std::max(hitPoints - amount, 0.0f);
    if (hitPoints <= 0.0f && !dead_) dead_ = true;
    kitHooks().enemyDamageProcessed(*this);
    return true;
}

}  // namespace engine
