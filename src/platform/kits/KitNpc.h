#pragma once
// KitNpc: an enemy soldier of the first kit, with integer health.
//
// Callers: dealShotDamage and grenades call applyDamage. The death check is
// in update, once per frame: on the frame health is found at 0 or below the
// game's npcKilled hook runs first, then the kit's death handling, once:
// the NPC is marked dead, switched off (so neither the check nor the hook can
// run again) and its body is hidden (node inactive) kCorpseSeconds of scaled
// time later. Health set to 0 by other code dies the same way.

#include "platform/core/Component.h"
#include "platform/core/TimedSequence.h"

namespace engine {

class KitNpc : public Copyable<KitNpc> {
public:
    // Scaled seconds the corpse stays visible; frozen at time scale 0.
    static constexpr double kCorpseSeconds = 3.0;

    int health = 100;  // hit points

    bool isDead() const { return dead_; }
    // Lowers health, flooring at 0; non-positive amounts and hits on a dead
    // NPC are ignored. Returns whether the hit counted.
    bool applyDamage(int amount);

    void update() override;

private:
    void die();
    TimedSequence hideCorpse();

    bool dead_ = false;
};

}  // namespace engine
