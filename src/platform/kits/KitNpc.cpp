#include "platform/kits/KitNpc.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/kits/EnemyMotion.h"
#include "platform/kits/KitCombatLinks.h"
#include "platform/kits/KitHooks.h"
#include "platform/kits/KitWeapon.h"
#include "platform/math/Rotation.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine {

namespace {
constexpr int kChanceSteps = 1000;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
}  // namespace

bool KitNpc::applyDamage(int amount) {
    if (dead_ || amount <= 0) return false;
    health = std::max(health - amount, 0);
    return true;
}

void KitNpc::start() {
    vision_ = node().getComponentInChildren<KitVision>(true);
    player_ = world().findByTag("Player");
}

void KitNpc::update() {
    if (dead_) return;
    if (health <= 0) {
        try {
            kitHooks().npcKilled(*this);
        } catch (...) {
            // Bad content in the hook must not make the death (and the hook) repeat.
            die();
            throw;
        }
        die();
        return;
    }
    if (vision_ && player_) behave(static_cast<float>(world().deltaTime()));
}

void KitNpc::die() {
    dead_ = true;
    playSoundOf(node(), clips::kVoice);
    setEnabled(false);
    // The hook may already have hidden the body.
    if (node().activeInHierarchy()) startSequence(hideCorpse());
}

TimedSequence KitNpc::hideCorpse() {
    co_await wait(kCorpseSeconds);
    node().setActive(false);
}

float KitNpc::hitChanceAt(float distance) const {
    const float share = hitChanceRange > 0.0f ? std::clamp(distance / hitChanceRange, 0.0f, 1.0f) : 1.0f;
    return hitChanceNear + (hitChanceFar - hitChanceNear) * share;
}

void KitNpc::Alert(const glm::vec3& where) {
    if (dead_) return;
    alarmed_ = true;
    unseenSeconds_ = 0.0f;
    target_ = where;
}

void KitNpc::alertFriends() {
    const glm::vec3 at = node().position();
    for (KitNpc* other : world().findComponents<KitNpc>())
        if (other != this && !other->alarmed_ && glm::distance(other->node().position(), at) <= alertRadius)
            other->Alert(target_);
}

void KitNpc::behave(float seconds) {
    if (seconds <= 0.0f) return;
    SceneNode& self = node();
    if (vision_->isPlayerVisible) {
        const bool wasAlarmed = alarmed_;
        alarmed_ = true;
        unseenSeconds_ = 0.0f;
        target_ = player_->position();
        if (!wasAlarmed) alertFriends();
        seenSeconds_ += seconds;
        const float offAim = turnTowards(self, target_, turnSpeed, seconds);
        walkTowards(self, target_, moveSpeed, seconds, engageDistance);
        if (offAim <= kAimDegrees && seenSeconds_ >= reactionSeconds) shoot();
        return;
    }
    seenSeconds_ = 0.0f;
    if (!alarmed_) return;
    unseenSeconds_ += seconds;
    if (unseenSeconds_ > calmDownSeconds) {
        alarmed_ = false;
        return;
    }
    turnTowards(self, target_, turnSpeed, seconds);
    walkTowards(self, target_, moveSpeed, seconds, 0.0f);
}

void KitNpc::shoot() {
    if (!weapon || !weapon->aim || !weapon->readyToFire()) return;
    SceneNode& muzzle = weapon->aim.require();
    const glm::vec3 from = muzzle.position();
    const glm::vec3 to = player_->position() - from;
    if (glm::length(to) <= 0.0f) return;
    const float chance = hitChanceAt(glm::length(to));
    const bool hits = world().random().range(0, kChanceSteps) < static_cast<int>(chance * kChanceSteps);
    glm::quat aimAt = glm::quatLookAt(glm::normalize(to), kUp);
    if (!hits) {
        const float side = world().random().range(0, 2) == 0 ? -1.0f : 1.0f;
        aimAt = aimAt * eulerDegrees({missDegrees * 0.5f, side * missDegrees, 0.0f});
    }
    muzzle.setRotation(aimAt);
    weapon->fire();
}

}  // namespace engine
