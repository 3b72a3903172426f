#include "platform/kits/Damage.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/SceneNode.h"
#include "platform/kits/KitEnemyDamage.h"
#include "platform/kits/KitHealth.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitPlayer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

int wholeHitPoints(float amount) {
    // Clamped first: rounding NaN or a huge float to int has no defined result.
    constexpr float kMost = 1.0e9f;
    if (!(amount > 0.0f)) return 0;
    return static_cast<int>(std::lround(std::min(amount, kMost)));
}

namespace {

// The hit handed to the taker on this node, if it carries one: nullopt when
// it carries none, else whether the taker counted it.
std::optional<bool> hitOn(SceneNode& n, float amount, DamageTakers takers) {
    switch (takers) {
        case DamageTakers::Bodies:
            if (auto* npc = n.getComponent<KitNpc>()) return npc->applyDamage(wholeHitPoints(amount));
            if (auto* enemy = n.getComponent<KitEnemyDamage>()) return enemy->applyDamage(amount);
            [[fallthrough]];
        case DamageTakers::Player:
            if (auto* player = n.getComponent<KitPlayer>()) return player->applyDamage(amount);
            return std::nullopt;
        case DamageTakers::Breakables:
            if (auto* health = n.getComponent<KitHealth>()) return health->applyDamage(amount);
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

bool dealDamage(SceneNode& target, float amount, DamageTakers takers, HitSound sound) {
    for (SceneNode* n = &target; n; n = n->parent()) {
        const std::optional<bool> landed = hitOn(*n, amount, takers);
        if (!landed) continue;
        if (*landed && sound == HitSound::Play) playSoundOf(*n, clips::kHit);
        return true;
    }
    return false;
}

bool dealShotDamage(SceneNode& target, float amount) {
    return dealDamage(target, amount, DamageTakers::Bodies, HitSound::Play);
}

}  // namespace engine
