/*
 * Climbs from the struck node towards the root and stops at the first kit component, even if that
 * one ignores the hit, so nothing further up is damaged by the same shot. The hit sound plays only
 * when applyDamage returns true.
 */
#include "platform/kits/ShotDamage.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/SceneNode.h"
#include "platform/kits/KitEnemyDamage.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitPlayer.h"

#include <algorithm>
#include <cmath>

namespace engine {

int wholeHitPoints(float amount) {
    // Clamped first: rounding NaN or a huge float to int has no defined result.
    constexpr float kMost = 1.0e9f;
    // Written as a negated test so that NaN, which fails every comparison, gives 0 as well. Above
    // it halves round up: 2.5 gives 3, 0.4 gives 0.
    if (!(amount > 0.0f)) return 0;
    return static_cast<int>(std::lround(std::min(amount, kMost)));
}

bool dealShotDamage(SceneNode& target, float amount) {
    for (SceneNode* n = &target; n; n = n->parent()) {
        if (auto* npc = n->getComponent<KitNpc>()) {
            if (npc->applyDamage(wholeHitPoints(amount))) playSoundOf(*n, clips::kHit);
            return true;
        }
        if (auto* enemy = n->getComponent<KitEnemyDamage>()) {
            if (enemy->applyDamage(amount)) playSoundOf(*n, clips::kHit);
            return true;
        }
        if (auto* player = n->getComponent<KitPlayer>()) {
            if (player->applyDamage(amount)) playSoundOf(*n, clips::kHit);
            return true;
        }
    }
    return false;
}

}  // namespace engine
