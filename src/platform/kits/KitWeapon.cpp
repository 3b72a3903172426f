/*
 * Runs a weapon either as a gun or, with isGrenade set, as a thrown grenade. A gun's fire() checks
 * and spends ammo, then launch() sends out a projectile from a pool built at start; its hit comes
 * back through ApplyHit, which deals damage, pushes bodies and shows the impact. A grenade skips
 * the pool and works from update(), which draws the predicted arc and turns the held fire button
 * into single throws. Reloading runs as a timed sequence, with reloading_ blocking fire until it
 * ends.
 */
#include "platform/kits/KitWeapon.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/World.h"
#include "platform/kits/KitCombatLinks.h"
#include "platform/kits/KitHooks.h"
#include "platform/kits/KitInventory.h"
#include "platform/kits/KitPlayer.h"
#include "platform/kits/KitThrownGrenade.h"
#include "platform/kits/Damage.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Effects.h"
#include "platform/render/MuzzleFlash.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <optional>

namespace engine {

namespace {
constexpr int kSpreadSteps = 1000;  // resolution of the random spread
constexpr std::string_view kTargetTag = "Target";
constexpr float kArcClearOfEyes = 1.2f;  // metres

// Gives a share of the spread cone from -1 to 1: a draw of 250 becomes 0.25, which is 1 degree in
// a 4 degree cone.
float randomUnit(RandomSource& random) {
    return static_cast<float>(random.range(-kSpreadSteps, kSpreadSteps + 1)) / static_cast<float>(kSpreadSteps);
}
}  // namespace

void KitWeapon::start() {
    // An inventory already assigned is kept. An enemy's weapon looks for none, and without one
    // reserveAmmo() is 0 and it cannot reload.
    if (!inventory && playerWeapon) inventory = world().findComponent<KitInventory>();
    if (playerWeapon) recoil_ = world().findComponent<KitRecoil>();
    effects_ = world().findComponent<Effects>();
    if (!isGrenade) buildPool();
}

// Needs projectile to be set. The master is configured before it is copied so that the copies
// carry the same weapon link and flight values; it stays inactive and is not itself in the pool.
void KitWeapon::buildPool() {
    SceneNode& holder = world().createNode(fmt::format("{}Projectiles", node().name()));
    SceneNode& master = world().instantiate(*projectile, &holder);
    master.setActive(false);
    auto* flight = master.getComponent<KitProjectile>();
    if (!flight) throw ContentError(fmt::format("projectile '{}' has no KitProjectile", projectile->name()));
    flight->weapon = *this;
    flight->initialVelocity = bulletVelocity;
    flight->airResistance = airResistance;
    pool_.clear();
    for (int i = 0; i < poolSize; ++i) {
        SceneNode& copy = world().instantiate(master, &holder);
        copy.setActive(false);
        pool_.emplace_back(copy);
    }
    next_ = 0;
}

std::int32_t KitWeapon::reserveAmmo() const { return inventory ? inventory->countAmmo(ammoItemId) : 0; }

bool KitWeapon::readyToFire() const {
    // Repeats the conditions fire() tests, without its side effects; a change to one belongs in
    // the other too.
    return !isGrenade && haveWeapon && !reloading_ && intervalPassed() && (ammo > 0 || unlimitedAmmo);
}

bool KitWeapon::fire() {
    if (isGrenade || !haveWeapon || reloading_ || !intervalPassed()) return false;
    // An empty magazine starts a reload or clicks, and either way returns false, since no shot
    // left. markShot() is not reached, so this attempt does not restart the firing interval.
    if (ammo <= 0 && !unlimitedAmmo) {
        if (autoReload && reserveAmmo() > 0) {
            StartReload();
        } else {
            playSoundOf(node(), clips::kEmpty, Priority::PlayerFire);
        }
        return false;
    }
    if (!unlimitedAmmo) --ammo;
    markShot();
    launch();
    if (animator) animator->SetTrigger("Fire");
    if (playerWeapon) playSoundOf(node(), {}, Priority::PlayerFire);
    else playPlacedSoundOf(node(), {}, Priority::EnemyFire, kGunfireReach);
    if (recoil_) recoil_->AddRecoil(recoil);
    return true;
}

// The shot flies from aim, which must be set, while its tracer and flash start at the muzzle, or
// at aim when there is none. Position, rotation and tracer start are set before the node is
// activated, so it wakes already in place.
void KitWeapon::launch() {
    if (pool_.empty()) return;
    SceneNode& shot = pool_[next_].require();
    const SceneNode& from = *aim;
    RandomSource& random = world().random();
    const float cone = isAiming ? aimSpread : spread;
    const glm::quat turn = eulerDegrees({randomUnit(random) * cone, randomUnit(random) * cone, 0.0f});
    shot.setPosition(from.position());
    shot.setRotation(from.rotation() * turn);
    const SceneNode& barrel = muzzle ? *muzzle : from;
    if (auto* flight = shot.getComponent<KitProjectile>()) flight->tracerFrom = barrel.position();
    shot.setActive(true);
    if (auto* flash = barrel.getComponent<MuzzleFlash>()) flash->light(world().time().time);
    // Wraps round the pool: with 10 projectiles, slot 0 follows slot 9, so the one launched
    // longest ago is used next.
    next_ = (next_ + 1) % pool_.size();
}

void KitWeapon::ToggleAim() { isAiming = !isAiming; }

void KitWeapon::StartReload() {
    // Refusing while reloading_ is set keeps a second sequence from starting and taking ammo
    // twice.
    if (isGrenade || reloading_ || unlimitedAmmo || ammo >= magazineSize || reserveAmmo() <= 0) return;
    isAiming = false;
    if (animator) animator->SetTrigger("Reload");
    reloading_ = true;
    playSoundOf(node(), clips::kReload, Priority::PlayerFire);
    startSequence(reload());
}

TimedSequence KitWeapon::reload() {
    co_await wait(reloadDuration);
    reloading_ = false;
    // The need is worked out when the wait ends, not when the reload began. With 12 left in a
    // magazine of 30 it asks for 18 and adds what takeAmmo returns; the max keeps an overfull
    // magazine from asking for a negative amount.
    if (inventory) ammo += inventory->takeAmmo(ammoItemId, std::max(magazineSize - ammo, 0));
}

// With the node inactive, reload() will not reach the line that clears reloading_; left set, it
// would block firing and reloading once the weapon is out again. The interrupted reload adds no
// ammo.
void KitWeapon::onDisable() {
    // Put away, a press under way ends; out again, the next press is new.
    throwHeld_ = false;
    throwPending_ = false;
    // The sequence ends with the node; a weapon merely disabled finishes its reload.
    if (!node().activeInHierarchy()) reloading_ = false;
}

void KitWeapon::showArc() {
    if (!effects_ || !haveWeapon || ammo <= 0) return;
    std::array<glm::vec3, Effects::kArcPoints> points;
    const ThrowStart from = throwStart();
    // Starts from the same throwStart() values and uses the grenade's own flight steps, so the
    // dots follow the path a throw would take now.
    const std::size_t count =
        KitThrownGrenade::predictFlight(world().physics(), from.position, from.velocity, KitThrownGrenade::kRadius, points);
    // Dots just ahead of the eyes would fill the view.
    std::size_t first = 0;
    while (first < count && glm::distance(points[first], from.position) < kArcClearOfEyes) ++first;
    effects_->showArc(std::span<const glm::vec3>(points.data() + first, count - first));
}

void KitWeapon::update() {
    if (isGrenade) showArc();
    if (!isGrenade || !animator) return;
    // The fire button asks again on every frame it is held: only the first
    // frame of a press throws (once the interval allows), not the ones after.
    const bool asked = isThrowingGrenade && animator->consumeTrigger("Throw");
    // Cleared every frame, so whoever asks for a throw must set it again on each frame the button
    // is held; a frame without it ends the press.
    isThrowingGrenade = false;
    if (asked && !throwHeld_) throwPending_ = true;
    throwHeld_ = asked;
    const double now = world().time().time;
    // A press made during the interval waits here. With nextThrow_ at 5.5, a press at 5.2 throws
    // on the first frame from 5.5 on, even if the button is up by then.
    if (!throwPending_ || now < nextThrow_) return;
    throwPending_ = false;
    // The interval starts only if a grenade really left; a failed throw uses up the press but
    // delays nothing.
    if (throwGrenade()) nextThrow_ = now + throwInterval;
}

// The hit of one of this weapon's projectiles: the game's hook,
// damage to a breakable object or an enemy (or the player, for enemies'
// weapons), a push on a struck body, and a "Target" knocked loose first.
void KitWeapon::ApplyHit(RaycastHit hit) {
    if (!hit.collider) return;
    if (playerWeapon) kitHooks().weaponHit(*this, *hit.collider);
    SceneNode& struck = hit.collider->node();
    // The push follows where aim faces at the moment of the hit, not the projectile's own path;
    // without aim it falls back to the world's -Z.
    const glm::vec3 along = aim ? aim->forward() : glm::vec3(0.0f, 0.0f, -1.0f);
    const std::optional<glm::vec3> shooter = aim ? std::optional(aim->position()) : std::nullopt;
    dealDamage(struck, damage, DamageTakers::Breakables);
    if (Rigidbody* body = hit.rigidbody) {
        // Must come before the test below: a "Target" is kinematic until struck, and freeing it
        // first lets this same hit push it.
        if (hit.node && hit.node->compareTag(kTargetTag)) body->isKinematic = false;
        if (!body->isKinematic) body->addForce(along * hitImpulse, ForceMode::Impulse);
    }
    // Enemies' shots hurt the player only: no friendly fire between enemies.
    const bool body = playerWeapon ? dealShotDamage(struck, damage, shooter)
                                   : dealDamage(struck, damage, DamageTakers::Player, HitSound::Play,
                                                {HitCause::EnemyShot, shooter});
    // The result of the damage call picks the effect: a body impact when it counted, scenery
    // otherwise.
    if (Effects* fx = effects_.get()) fx->impact(hit.point, hit.normal, body ? ImpactSurface::Body : ImpactSurface::Scenery);
}

}  // namespace engine
