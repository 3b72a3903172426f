/*
 * Carries a grenade from its throw through bounces to its blast, then shows a short flash. Each
 * fixed step moves it by flightStep and fixedUpdate adds the bounce; predictFlight repeats the
 * same steps without the bounce, so a drawn arc matches the real flight up to first contact. The
 * fuse runs as a sequence of its own and goes off whether the grenade is flying or resting. The
 * blast gathers its victims first, deals the damage after, and leaves the flash on a separate node
 * because the grenade's own node is destroyed.
 */
#include "platform/kits/KitThrownGrenade.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/kits/KitEnemyDamage.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitPlayer.h"
#include "platform/kits/Damage.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Primitive.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace engine {

namespace {

// Climbs the parents because the struck collider may sit on a child of the node that carries the
// body's component.
bool isBody(const SceneNode& node) {
    for (const SceneNode* n = &node; n; n = n->parent())
        if (n->getComponent<KitNpc>() || n->getComponent<KitEnemyDamage>() || n->getComponent<KitPlayer>()) return true;
    return false;
}

}  // namespace

void KitThrownGrenade::awake() {
    if (!node().getComponent<Primitive>())
        node().addComponent<Primitive>(PrimitiveShape::Sphere, glm::vec3(radius * 2.0f), kColour);
}

void KitThrownGrenade::start() { startSequence(fuse()); }

bool KitThrownGrenade::flightStep(PhysicsWorld& physics, glm::vec3& position, glm::vec3& velocity, float radius,
                                  RaycastHit& hit) {
    const auto step = static_cast<float>(Time::kFixedDeltaTime);
    // Velocity changes before the move, so this step already travels at the new speed. The drawn
    // arc relies on both callers sharing this order.
    velocity += physics.gravity() * step;
    const glm::vec3 move = velocity * step;
    const float length = glm::length(move);
    // Without movement there is no direction to cast along, and the division below would be by
    // zero.
    if (!(length > 0.0f)) return false;
    const glm::vec3 along = move / length;
    if (!physics.raycast(position, along, length + radius, hit)) {
        position += move;
        return false;
    }
    // The ray starts at the centre, so the radius comes off the hit distance: a hit at 0.5 m with
    // radius 0.1 moves it 0.4 m. A surface already nearer than the radius gives 0, not a step
    // backwards.
    position += along * std::max(hit.distance - radius, 0.0f);
    return true;
}

std::size_t KitThrownGrenade::predictFlight(PhysicsWorld& physics, glm::vec3 position, glm::vec3 velocity,
                                            float radius, std::span<glm::vec3> out) {
    // Not past its fuse: what goes off in the air flies no further.
    const auto fuseSteps = static_cast<int>(std::lround(kFuseSeconds / Time::kFixedDeltaTime));
    std::size_t count = 0;
    RaycastHit hit;
    for (int step = 1; count < out.size() && step <= fuseSteps; ++step) {
        const bool met = flightStep(physics, position, velocity, radius, hit);
        // The last position is written even between the regular points, so the arc ends exactly at
        // the contact or where the fuse runs out.
        if (met || step % kArcStepsPerPoint == 0 || step == fuseSteps) out[count++] = position;
        if (met || !(glm::length(velocity) > 0.0f)) break;
    }
    return count;
}

void KitThrownGrenade::fixedUpdate() {
    // The node outlives explode() until the end of the frame, so exploded_ has to stop further
    // flight as well.
    if (atRest_ || exploded_) return;
    PhysicsWorld& physics = world().physics();
    glm::vec3 position = node().position();
    RaycastHit hit;
    const bool met = flightStep(physics, position, velocity, radius, hit);
    if (position != node().position()) node().setPosition(position);
    if (!met) return;
    const float into = glm::dot(velocity, hit.normal);
    if (into >= 0.0f) return;  // already leaving the surface
    if (-into >= kBounceSoundSpeed) playSoundAt(world(), clips::kGrenadeBounce, node().position(), Priority::Blast, kBounceReach);
    const glm::vec3 across = velocity - into * hit.normal;
    const float acrossSpeed = glm::length(across);
    // Worked example on flat ground, 6 m/s along and 4 m/s down: friction takes 0.8 * 1.3 * 4 =
    // 4.16, leaving 1.84 m/s along, and the rebound is 4 * 0.3 = 1.2 m/s up. The floor at 0 keeps
    // friction from reversing the slide.
    const float kept = std::max(acrossSpeed - kFriction * (1.0f + kRestitution) * -into, 0.0f);
    velocity = (acrossSpeed > 0.0f ? across * (kept / acrossSpeed) : glm::vec3(0.0f)) - into * kRestitution * hit.normal;
    if (hit.normal.y >= kGroundFacing && glm::length(velocity) < kRestSpeed) {
        velocity = glm::vec3(0.0f);
        atRest_ = true;
    }
}

float KitThrownGrenade::blastDamage(float damage, float blastRadius, float distance) {
    // With 100 damage and a 5 m radius, the full amount holds to 1.25 m; at 3 m it is 100 * 2 /
    // 3.75, about 53, and at 5 m it is 0.
    if (!(blastRadius > 0.0f) || distance > blastRadius) return 0.0f;
    const float full = blastRadius * kFullDamageShare;
    if (distance <= full) return damage;
    return damage * (blastRadius - distance) / (blastRadius - full);
}

TimedSequence KitThrownGrenade::fuse() {
    co_await wait(kFuseSeconds);
    explode();
}

// The first hit that is either the target or not a body decides; other bodies in between are
// passed over, so one soldier gives another no cover. A ray that meets nothing leaves the target
// exposed.
bool KitThrownGrenade::shielded(const glm::vec3& centre, const SceneNode& target, float distance) const {
    if (!(distance > 0.0f)) return false;
    const glm::vec3 to = target.position();
    for (const RaycastHit& hit : world().physics().raycastAll(centre, to - centre, distance)) {
        const SceneNode& struck = hit.collider->node();
        if (&struck == &target || struck.isDescendantOf(target)) return false;
        if (!isBody(struck)) return true;  // a wall, a crate, the ground
    }
    return false;
}

void KitThrownGrenade::explode() {
    exploded_ = true;
    const glm::vec3 centre = node().position();
    playSoundAt(world(), clips::kExplosion, centre, Priority::Blast, kBlastReach);
    // Who is hit is settled before anyone is: a hit's hooks may switch other bodies off.
    std::vector<std::function<void()>> hits;
    // Stores the hit with a Ref to the node, looked up again when the hit is dealt, so a body that
    // an earlier hit removed is skipped.
    auto inBlast = [&](Component& c) {
        const float distance = glm::distance(c.node().position(), centre);
        const float amount = blastDamage(damage, blastRadius, distance);
        if (amount > 0.0f && !shielded(centre, c.node(), distance))
            hits.push_back([body = Ref<SceneNode>(c.node()), amount, centre] {
                if (SceneNode* n = body.get())
                    dealDamage(*n, amount, DamageTakers::Bodies, HitSound::None, {HitCause::Blast, centre});
            });
    };
    for (KitNpc* npc : world().findComponents<KitNpc>()) inBlast(*npc);
    for (KitEnemyDamage* enemy : world().findComponents<KitEnemyDamage>()) inBlast(*enemy);
    for (KitPlayer* player : world().findComponents<KitPlayer>()) inBlast(*player);
    for (const auto& hit : hits) hit();

    SceneNode& flash = world().createNode("GrenadeBlast");
    flash.setPosition(centre);
    flash.addComponent<Primitive>(PrimitiveShape::Sphere, glm::vec3(KitBlastFlash::kStartSize), KitBlastFlash::kColour);
    flash.addComponent<KitBlastFlash>();
    world().destroy(node());
}

void KitBlastFlash::start() { startedAt_ = world().time().time; }

void KitBlastFlash::update() {
    // Age is in scaled time, so the flash slows and freezes with the game. Halfway, at 0.125 s, it
    // is 2.25 m across.
    const double age = world().time().time - startedAt_;
    if (age >= kSeconds) {
        world().destroy(node());
        return;
    }
    if (auto* look = node().getComponent<Primitive>())
        look->size = glm::vec3(glm::mix(kStartSize, kEndSize, static_cast<float>(age / kSeconds)));
}

}  // namespace engine
