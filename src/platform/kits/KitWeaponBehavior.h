#pragma once
// KitWeaponBehavior: a gun or the off-hand grenade the player carries.
//
// Callers: the player's controls call fire() for guns; the level's grenade
// button calls throwGrenade() on the grenade. The game sets haveWeapon and,
// for the grenade, ammo every frame from what the store says is owned.
//
// A shot is a ray from `aim` along its forward (local -Z) up to `range`. It
// hits the nearest non-trigger collider; the game's weaponHit hook runs first
// for any collider (walls too), then the damage goes to the kit component on
// the collider's node or an ancestor (see Damage.h).
//
// A grenade leaves the aim along its forward at kThrowSpeed, lifted by
// kThrowLift (over level ground from the eyes it comes down about 8 m on),
// as a KitThrownGrenade of its own: it bounces off what it meets and goes
// off where it is after its fuse, `damage` falling off over blastRadius and
// walls shielding (see KitThrownGrenade.h). Once thrown it no longer
// belongs to the hand.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

#include <glm/vec3.hpp>

#include <limits>

namespace engine {

class KitWeaponBehavior : public Copyable<KitWeaponBehavior> {
public:
    static constexpr float kThrowSpeed = 8.0f;  // metres per second along the aim's forward
    static constexpr float kThrowLift = 3.0f;   // metres per second upwards on top

    bool haveWeapon = false;  // the player carries it
    int ammo = 0;             // rounds (or grenades) left
    float damage = 100.0f;    // hit points per shot or blast
    float range = 100.0f;     // metres a shot reaches
    float fireInterval = 0.2f;  // scaled seconds between shots
    bool isGrenade = false;
    float blastRadius = 5.0f;  // metres from where the grenade goes off
    Ref<SceneNode> aim{"aim"};

    // A gun's shot. Does nothing (returns false) for a grenade, without the
    // weapon, without ammo, or before fireInterval has passed since the last
    // shot. Otherwise uses a round and casts the ray; returns true.
    virtual bool fire();

    // The grenade's throw. Does nothing (returns false) unless this is a
    // grenade the player carries with ammo left and its node is active.
    // Otherwise runs the grenadeThrown hook, uses a round, throws it.
    bool throwGrenade();
    // Where and how a throw now leaves the hand: the aim's place, and its
    // forward at kThrowSpeed lifted by kThrowLift. The throw and the arc
    // shown while the grenade is out both start from it.
    struct ThrowStart {
        glm::vec3 position;
        glm::vec3 velocity;  // metres per second
    };
    ThrowStart throwStart() const;

protected:
    // fireInterval has passed since the last shot.
    bool intervalPassed() const;
    // Books a shot fired now. A shot that fell due within this frame counts
    // from when it was due, so a held trigger keeps the data's rate however
    // the interval falls between frames; a late pull counts from now.
    void markShot();

    double lastShotTime_ = -std::numeric_limits<double>::infinity();  // scaled seconds
};

}  // namespace engine
