#include "platform/kits/KitEnemyDamage.h"

#include "platform/core/World.h"
#include "platform/kits/EnemyMotion.h"
#include "platform/kits/KitCombatLinks.h"
#include "platform/kits/KitHooks.h"
#include "platform/kits/KitPlayer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kWanderSteps = 1000;
constexpr float kArrived = 0.05f;  // metres
}  // namespace

void KitEnemyDamage::start() {
    vision_ = node().getComponentInChildren<KitVision>(true);
    if (SceneNode* p = world().findByTag("Player")) player_ = p->getComponent<KitPlayer>();
    home_ = node().position();
    wanderTo_ = home_;
    pauseLeft_ = wanderPause;
    kitHooks().enemyDamageStarted(*this);
}

bool KitEnemyDamage::applyDamage(float amount) {
    if (!enabled() || !(amount > 0.0f)) return false;
    hitPoints = std::max(hitPoints - amount, 0.0f);
    if (hitPoints <= 0.0f && !dead_) dead_ = true;
    kitHooks().enemyDamageProcessed(*this);
    return true;
}

void KitEnemyDamage::update() {
    if (dead_ || !vision_ || !player_) return;
    const float seconds = static_cast<float>(world().deltaTime());
    if (seconds <= 0.0f) return;
    if (!vision_->isPlayerVisible) {
        wander(seconds);
        return;
    }
    SceneNode& self = node();
    const glm::vec3 target = player_->node().position();
    turnTowards(self, target, turnSpeed, seconds);
    const float left = walkTowards(self, target, chaseSpeed, seconds, meleeRange * 0.8f);
    const double now = world().time().time;
    if (left <= meleeRange && now >= nextStrike_) {
        player_->applyDamage(meleeDamage);
        nextStrike_ = now + attackInterval;
    }
}

void KitEnemyDamage::pickWanderPoint() {
    RandomSource& random = world().random();
    const float angle = static_cast<float>(random.range(0, kWanderSteps)) / kWanderSteps * 6.2831853f;
    const float reach = static_cast<float>(random.range(0, kWanderSteps)) / kWanderSteps * wanderRadius;
    wanderTo_ = home_ + glm::vec3(std::cos(angle) * reach, 0.0f, std::sin(angle) * reach);
}

void KitEnemyDamage::wander(float seconds) {
    if (pauseLeft_ > 0.0f) {
        pauseLeft_ -= seconds;
        if (pauseLeft_ <= 0.0f) pickWanderPoint();
        return;
    }
    SceneNode& self = node();
    turnTowards(self, wanderTo_, turnSpeed, seconds);
    if (walkTowards(self, wanderTo_, wanderSpeed, seconds, 0.0f) <= kArrived) pauseLeft_ = wanderPause;
}

}  // namespace engine
