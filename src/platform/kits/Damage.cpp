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
#include <vector>

namespace engine {

int wholeHitPoints(float amount) {
    // Clamped first: rounding NaN or a huge float to int has no defined result.
    constexpr float kMost = 1.0e9f;
    if (!(amount > 0.0f)) return 0;
    return static_cast<int>(std::lround(std::min(amount, kMost)));
}

namespace {

std::vector<HitListener*>& listeners() {
    static std::vector<HitListener*> all;
    return all;
}

struct Landing {
    bool found = false;    // a taker of the asked kind is on the node
    bool counted = false;  // it took the hit
    bool killed = false;   // and that hit took its last hit points
    bool body = false;     // a body standing before the hit (not a breakable, not one already down)
    bool player = false;
};

// The hit handed to the taker on this node, if it carries one.
Landing hitOn(SceneNode& n, float amount, DamageTakers takers) {
    switch (takers) {
        case DamageTakers::Bodies:
            if (auto* npc = n.getComponent<KitNpc>()) {
                const bool alive = !npc->isDead() && npc->health > 0;
                const bool counted = npc->applyDamage(wholeHitPoints(amount));
                return {true, counted, counted && alive && npc->health <= 0, alive, false};
            }
            if (auto* enemy = n.getComponent<KitEnemyDamage>()) {
                const bool alive = !enemy->isDead();
                const bool counted = enemy->applyDamage(amount);
                return {true, counted, counted && alive && enemy->isDead(), alive, false};
            }
            [[fallthrough]];
        case DamageTakers::Player:
            if (auto* player = n.getComponent<KitPlayer>()) {
                const bool alive = !player->isDead();
                const bool counted = player->applyDamage(amount);
                return {true, counted, counted && alive && player->isDead(), alive, true};
            }
            return {};
        case DamageTakers::Breakables:
            if (auto* health = n.getComponent<KitHealth>()) return {true, health->applyDamage(amount)};
            return {};
    }
    return {};
}

}  // namespace

void addHitListener(HitListener& listener) {
    auto& all = listeners();
    if (std::find(all.begin(), all.end(), &listener) == all.end()) all.push_back(&listener);
}

void removeHitListener(HitListener& listener) { std::erase(listeners(), &listener); }

bool dealDamage(SceneNode& target, float amount, DamageTakers takers, HitSound sound, const HitOrigin& origin) {
    for (SceneNode* n = &target; n; n = n->parent()) {
        const Landing landed = hitOn(*n, amount, takers);
        if (!landed.found) continue;
        if (landed.counted && sound == HitSound::Play) playSoundOf(*n, clips::kHit);
        if (landed.counted && landed.body) {
            const BodyHit hit{*n, amount, landed.killed, landed.player, origin};
            // By index: a listener may add or remove listeners as it hears.
            auto& all = listeners();
            for (std::size_t i = 0; i < all.size(); ++i) all[i]->bodyHit(hit);
        }
        return true;
    }
    return false;
}

bool dealShotDamage(SceneNode& target, float amount, std::optional<glm::vec3> from) {
    return dealDamage(target, amount, DamageTakers::Bodies, HitSound::Play, {HitCause::PlayerShot, from});
}

bool enemyStanding(const SceneNode& enemy) {
    if (const auto* npc = enemy.getComponent<KitNpc>()) return !npc->isDead();
    if (const auto* raider = enemy.getComponent<KitEnemyDamage>()) return !raider->isDead();
    return true;
}

}  // namespace engine
