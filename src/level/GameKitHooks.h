#pragma once
// The game's hooks into the first-person kits: the kill hooks of both enemy
// kinds, the player's per-frame HUD and death check, the health-kit use, and
// the shot and grenade counters. installGameKitHooks() is called once by
// whoever starts the game (the runner, tests that play a level).

#include "platform/kits/KitHooks.h"

class GameKitHooks : public engine::KitHooks {
public:
    static constexpr float kDeathHitPoints = 1.0f;  // at or below this the player has lost

    void playerStarted(engine::KitPlayer& player) override;
    void playerFrame(engine::KitPlayer& player) override;
    void healthKitRequested(engine::KitPlayer& player) override;
    void npcKilled(engine::KitNpc& npc) override;
    void enemyDamageStarted(engine::KitEnemyDamage& enemy) override;
    void enemyDamageProcessed(engine::KitEnemyDamage& enemy) override;
    void weaponHit(engine::KitWeaponBehavior& weapon, engine::Collider& hit) override;
    void grenadeThrown(engine::KitWeaponBehavior& weapon) override;
    bool fightOver() override;  // the level controller's end latches
};

void installGameKitHooks();
