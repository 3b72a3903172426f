#pragma once
// The game's additions to the first-person kits. The kits call these at the
// moments named below; the game installs its implementation once at start-up
// with setKitHooks (the default does nothing). Hooks run inside the calling
// kit component's hook, so a ContentError they throw is reported against it.

namespace engine {

class KitPlayer;
class KitNpc;
class KitEnemyDamage;
class KitWeaponBehavior;
class Collider;

class KitHooks {
public:
    virtual ~KitHooks() = default;

    // KitPlayer: at its start, after hit points are set up; then every frame,
    // and again after each hit it takes (so the hit shows in its own frame).
    virtual void playerStarted(KitPlayer&) {}
    virtual void playerFrame(KitPlayer&) {}
    // KitPlayer::useHealthKit: the level's health button.
    virtual void healthKitRequested(KitPlayer&) {}

    // KitNpc: on the frame its health is found at 0 or below, before the
    // kit's own death handling (which runs once, so this runs once).
    virtual void npcKilled(KitNpc&) {}

    // KitEnemyDamage: at its start, and after the kit has processed each hit
    // it takes while enabled (the hook decides what a death pays).
    virtual void enemyDamageStarted(KitEnemyDamage&) {}
    virtual void enemyDamageProcessed(KitEnemyDamage&) {}

    // KitWeaponBehavior: at the start of handling a shot that hit a collider.
    virtual void weaponHit(KitWeaponBehavior&, Collider& /*hit*/) {}
    // KitWeaponBehavior of the grenade: on the frame an off-hand throw starts.
    virtual void grenadeThrown(KitWeaponBehavior&) {}

    // Asked by enemies before each attack and by KitPlayer before each hit it
    // takes: true once the level has ended, won or lost. Enemies then hold
    // their fire and the player takes no more damage.
    virtual bool fightOver() { return false; }
};

// The installed hooks; never null. The object must outlive every kit component.
KitHooks& kitHooks();
void setKitHooks(KitHooks* hooks);  // null restores the default

}  // namespace engine
