/*
 * Keeps the player's hit points between damage, healing and the game's hooks. Start fixes the
 * level healing can restore, and playerFrame runs both every update and after a counted hit. Death
 * only sets a flag, which then turns away further hits and heals.
 */
#include "platform/kits/KitPlayer.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/World.h"
#include "platform/kits/KitHooks.h"

#include <algorithm>

namespace engine {

void KitPlayer::start() {
    hitPoints = std::max(hitPoints, 0.0f);
    fullHitPoints_ = hitPoints;
    if (hitPoints <= 0.0f) die();
    started_ = true;
    kitHooks().playerStarted(*this);
}

void KitPlayer::update() { kitHooks().playerFrame(*this); }

bool KitPlayer::applyDamage(float amount) {
    if (dead_ || !(amount > 0.0f) || kitHooks().fightOver()) return false;
    hitPoints = std::max(hitPoints - amount, 0.0f);
    if (hitPoints <= 0.0f) die();
    // A shot lands after this update in the frame: the HUD shows it in this frame all the same.
    if (started_ && isActiveAndEnabled()) world().guard(this, "hit", [this] { kitHooks().playerFrame(*this); });
    return true;
}

void KitPlayer::heal(float amount) {
    if (dead_ || !(amount > 0.0f)) return;
    // The inner max keeps a heal from lowering hit points already above full: at 120 with 100
    // full, healing 10 leaves 120.
    hitPoints = std::min(hitPoints + amount, std::max(fullHitPoints_, hitPoints));
}

void KitPlayer::useHealthKit() {
    playSoundOf(node(), clips::kPickup);
    kitHooks().healthKitRequested(*this);
}

void KitPlayer::die() { dead_ = true; }

}  // namespace engine
