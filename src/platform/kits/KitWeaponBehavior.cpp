#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/kits/KitWeaponBehavior.h"

#include "platform/core/World.h"
#include "platform/kits/KitHooks.h"
#include "platform/kits/KitThrownGrenade.h"
#include "platform/kits/Damage.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

namespace {
// Scaled time is a sum of frame steps; a shot exactly one interval later must not miss by a rounding hair.
constexpr double kIntervalSlack = 1e-7;
}  // namespace

bool KitWeaponBehavior::intervalPassed() const {
    return world().time().time - lastShotTime_ + kIntervalSlack >= fireInterval;
}

void KitWeaponBehavior::markShot() {
    const double now = world().time().time;
    const double due = lastShotTime_ + fireInterval;
    lastShotTime_ = due > now - world().deltaTime() ? due : now;
}

bool KitWeaponBehavior::fire() {
    if (isGrenade || !haveWeapon || ammo <= 0) return false;
    if (!intervalPassed()) return false;
    // Bad content is reported before a round is spent.
    const SceneNode& from = *aim;
    PhysicsWorld& physics = world().physics();

    --ammo;
    markShot();
    playSoundOf(node(), {}, Priority::PlayerFire);
    RaycastHit hit;
    if (!physics.raycast(from.position(), from.forward(), range, hit)) return true;
    // The collider's node, not hit.node: a damage component may sit between
    // the collider and the body, and the body's node is an ancestor anyway.
    SceneNode& struck = hit.collider->node();
    kitHooks().weaponHit(*this, *hit.collider);
    dealShotDamage(struck, damage, from.position());
    return true;
}

KitWeaponBehavior::ThrowStart KitWeaponBehavior::throwStart() const {
    const SceneNode& from = *aim;
    return {from.position(), from.forward() * kThrowSpeed + glm::vec3(0.0f, kThrowLift, 0.0f)};
}

bool KitWeaponBehavior::throwGrenade() {
    if (!isGrenade || !haveWeapon || ammo <= 0 || !node().activeInHierarchy()) return false;
    const ThrowStart start = throwStart();  // an unset aim is reported before a round is spent
    kitHooks().grenadeThrown(*this);
    playSoundOf(node(), clips::kGrenadeThrow, Priority::PlayerFire);
    ammo = std::max(ammo - 1, 0);

    SceneNode& thrown = world().createNode("ThrownGrenade");
    thrown.setPosition(start.position);
    auto& flight = thrown.addComponent<KitThrownGrenade>();
    flight.velocity = start.velocity;
    flight.damage = damage;
    flight.blastRadius = blastRadius;
    flight.thrower = node();
    return true;
}

}  // namespace engine
