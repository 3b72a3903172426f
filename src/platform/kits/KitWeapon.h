#pragma once
// KitWeapon: a firearm of the first kit, or its grenade. Grows the second
// kit's KitWeaponBehavior (haveWeapon, ammo, damage, fireInterval, aim, the
// grenade's throw and fuse), so the level controller's per-frame sync and
// the game's hooks see it the same way.
//
// ammo is the magazine: the current ammunition count. The reserve is the sum
// of the carried ammunition items whose id is ammoItemId (KitInventory).
//
// Lifecycle:
//   start   builds the projectile pool once: one inactive copy of the
//           `projectile` template gets weapon, initialVelocity and
//           airResistance written into its KitProjectile; that copy is cloned
//           poolSize times, inactive, under one holder node. The player's
//           weapons (playerWeapon) also find the scene's KitRecoil here.
//   fire()  one trigger pull (see below); true when a projectile left.
//   update  the grenade: while it is out (enabled), a press of fire (the
//           frames on which isThrowingGrenade and the animator's "Throw"
//           trigger are both set, one after another) throws once, at most
//           once per throwInterval; holding on throws nothing more. Both
//           are used up every frame.
//           While it is out, carried and with grenades left, the arc a
//           throw would fly now shows as dots (KitThrownGrenade::predictFlight).
//   onDisable  a reload under way is abandoned (the weapon was put away).
//
// A trigger pull does nothing while reloading or before fireInterval has
// passed. With rounds in the magazine it uses one, launches the next pooled
// projectile from the aim's pose turned by a random spread of up to
// `spread` degrees (aimSpread while aiming), advances the pool index
// (wrapping), lights the muzzle's flash and kicks the recoil once. With an empty magazine it starts a
// reload when autoReload is on and reserve is carried, else plays the empty
// sound (the click). The shot sounds the AudioSource on the weapon's node. Units: seconds of scaled time, metres, degrees, hit points.

#include "platform/kits/KitWeaponBehavior.h"

#include "platform/animation/Animator.h"
#include "platform/physics/PhysicsWorld.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class KitInventory;
class KitRecoil;
class Effects;

struct KitWeaponSettings {
    std::string icon;  // picture for the slot widget
};

class KitWeapon : public Copyable<KitWeapon, KitWeaponBehavior> {
public:
    std::string weaponName;  // display name; the weapon manager equips by it
    KitWeaponSettings settings;
    int magazineSize = 30;
    std::int32_t ammoItemId = 0;
    float reloadDuration = 2.0f;
    bool autoReload = true;
    bool unlimitedAmmo = false;  // enemies' weapons: the magazine never empties
    // The player's: hits reach the game's weaponHit hook and damage any kit
    // enemy, shots kick the recoil. An enemy's: hits damage only the player.
    bool playerWeapon = true;
    float bulletVelocity = 360.0f;
    float airResistance = 0.1f;
    int poolSize = 24;  // must exceed shots per second × the projectile's living time
    float spread = 1.0f;
    float aimSpread = 0.2f;
    glm::vec3 recoil{-2.0f, 0.0f, 0.0f};  // Euler degrees per shot
    float hitImpulse = 2.0f;              // newton-seconds along the shot on a struck body
    float zoom = 1.0f;                    // times the view magnifies while aiming (the player's view rig reads it)
    float throwInterval = 1.0f;           // grenade: seconds between throws
    Ref<SceneNode> projectile{"projectile"};  // the template, authored inactive
    Ref<Animator> animator;
    // Where the shot leaves the barrel: its tracer starts there and its
    // MuzzleFlash, if it has one, lights. Unset: the aim.
    Ref<SceneNode> muzzle;
    Ref<KitInventory> inventory;  // the reserve; found at start for the player's weapons

    bool isThrowingGrenade = false;
    bool isAiming = false;

    bool isReloading() const { return reloading_; }
    // A trigger pull now would launch a projectile.
    bool readyToFire() const;
    std::int32_t reserveAmmo() const;
    const std::vector<Ref<SceneNode>>& pool() const { return pool_; }
    // The scene's effects, found at start; null in a scene without them.
    Effects* effects() const { return effects_.get(); }

    bool fire() override;
    void ToggleAim();
    void StartReload();
    // Everything a projectile's hit does; see KitWeapon.cpp.
    void ApplyHit(RaycastHit hit);

    void start() override;
    void update() override;
    void onDisable() override;

private:
    void buildPool();
    // The grenade in hand: where a throw now would fly, as dots in the scene's effects.
    void showArc();
    void launch();
    TimedSequence reload();

    std::vector<Ref<SceneNode>> pool_;
    std::size_t next_ = 0;
    Ref<KitRecoil> recoil_;
    Ref<Effects> effects_;
    bool reloading_ = false;
    double nextThrow_ = 0.0;
    bool throwHeld_ = false;     // asked on the last frame too: the same press
    bool throwPending_ = false;  // a press waiting for throwInterval
};

}  // namespace engine
