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
// the collider's node or an ancestor (see ShotDamage.h).
//
// A grenade lands kThrowDistance ahead of the aim as it was at the throw and
// goes off kFuseSeconds of scaled time later (never at time scale 0), giving
// `damage` to every active KitNpc and KitEnemyDamage whose node is within
// blastRadius of that point. The fuse belongs to this component: switching
// the weapon's node off or destroying it before the blast defuses it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"
#include "platform/core/TimedSequence.h"

#include <glm/vec3.hpp>

#include <limits>

namespace engine {

class KitWeaponBehavior : public Copyable<KitWeaponBehavior> {
public:
    static constexpr double kFuseSeconds = 1.5;    // scaled seconds from throw to blast
    static constexpr float kThrowDistance = 8.0f;  // metres along the aim's forward

    bool haveWeapon = false;  // the player carries it
    int ammo = 0;             // rounds (or grenades) left
    float damage = 100.0f;    // hit points per shot or blast
    float range = 100.0f;     // metres a shot reaches
    float fireInterval = 0.2f;  // scaled seconds between shots
    bool isGrenade = false;
    float blastRadius = 5.0f;  // metres from the landing point
    Ref<SceneNode> aim{"aim"};

    // A gun's shot. Does nothing (returns false) for a grenade, without the
    // weapon, without ammo, or before fireInterval has passed since the last
    // shot. Otherwise uses a round and casts the ray; returns true.
    virtual bool fire();

    // The grenade's throw. Does nothing (returns false) unless this is a
    // grenade the player carries with ammo left and its node is active.
    // Otherwise runs the grenadeThrown hook, uses a round, lights the fuse.
    bool throwGrenade();

protected:
    // fireInterval has passed since the last shot.
    bool intervalPassed() const;
    // Books a shot fired now. A shot that fell due within this frame counts
    // from when it was due, so a held trigger keeps the data's rate however
    // the interval falls between frames; a late pull counts from now.
    void markShot();

    double lastShotTime_ = -std::numeric_limits<double>::infinity();  // scaled seconds

private:
    TimedSequence fuse(glm::vec3 landing);
    void explode(const glm::vec3& centre);
};

}  // namespace engine
