#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/kits/KitWeaponBehavior.h"

#include "platform/core/World.h"
#include "platform/kits/KitEnemyDamage.h"
#include "platform/kits/KitHooks.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/ShotDamage.h"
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
    playSoundOf(node());
    RaycastHit hit;
    if (!physics.raycast(from.position(), from.forward(), range, hit)) return true;
    // The collider's node, not hit.node: a damage component may sit between
    // the collider and the body, and the body's node is an ancestor anyway.
    SceneNode& struck = hit.collider->node();
    kitHooks().weaponHit(*this, *hit.collider);
    dealShotDamage(struck, damage);
    return true;
}

bool KitWeaponBehavior::throwGrenade() {
    if (!isGrenade || !haveWeapon || ammo <= 0 || !node().activeInHierarchy()) return false;
    const SceneNode& from = *aim;
    const glm::vec3 landing = from.position() + from.forward() * kThrowDistance;

    kitHooks().grenadeThrown(*this);
    ammo = std::max(ammo - 1, 0);
    startSequence(fuse(landing));
    return true;
}

TimedSequence KitWeaponBehavior::fuse(glm::vec3 landing) {
    co_await wait(kFuseSeconds);
    explode(landing);
}

void KitWeaponBehavior::explode(const glm::vec3& centre) {
    playSoundOf(node(), clips::kExplosion);
    auto inBlast = [&](const Component& c) { return glm::distance(c.node().position(), centre) <= blastRadius; };
    // Both lists first: a hit's hooks may switch other enemies off.
    const auto npcs = world().findComponents<KitNpc>();
    const auto enemies = world().findComponents<KitEnemyDamage>();
    for (KitNpc* npc : npcs)
        if (inBlast(*npc)) npc->applyDamage(wholeHitPoints(damage));
    for (KitEnemyDamage* enemy : enemies)
        if (inBlast(*enemy)) enemy->applyDamage(damage);
}

}  // namespace engine
