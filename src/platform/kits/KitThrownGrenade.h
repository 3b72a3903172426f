#pragma once
// KitThrownGrenade: a grenade in the air or on the ground, from the throw to
// its blast. KitWeaponBehavior::throwGrenade makes one on a node of its own,
// at the scene's top, so putting the hand away leaves it live.
//
// Flight (each fixed step): gravity, then the move swept as a ray from the
// centre reaching `radius` past it, against every solid collider (walls,
// floors, bodies). On a hit it stops `radius` short of the surface and
// bounces: the speed into the surface comes back times kRestitution and the
// speed along it loses kFriction times what the impact took (so a landing
// skids, and rolling slows like sliding). Slower than kRestSpeed on ground
// (a surface facing up), it comes to rest there.
//
// Blast (kFuseSeconds of scaled time after the throw, where the grenade is
// then): every live KitNpc, KitEnemyDamage and KitPlayer whose node lies
// within blastRadius takes blastDamage(...) of `damage`, unless a ray from
// the blast's centre to its node meets something solid first that is not a
// body (a soldier, a raider, the player). A flash shows it briefly; the
// grenade's node goes at the end of that frame.
//
// Units: metres, seconds of scaled time, hit points.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TimedSequence.h"

#include "platform/physics/PhysicsWorld.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <span>

namespace engine {

class KitWeaponBehavior;
class SceneNode;

class KitThrownGrenade : public Copyable<KitThrownGrenade> {
public:
    static constexpr double kFuseSeconds = 1.5;
    static constexpr float kRestitution = 0.3f;
    static constexpr float kFriction = 0.8f;
    static constexpr float kRestSpeed = 0.3f;      // metres per second
    static constexpr float kGroundFacing = 0.7f;   // a surface normal at least this much up is ground
    static constexpr float kBounceSoundSpeed = 1.5f;  // metres per second into a surface: a clank, not a roll
    // Within this part of the radius a blast does its full damage; beyond, it
    // falls off linearly to nothing at the radius.
    static constexpr float kFullDamageShare = 0.25f;
    // Its look: the pickup's green.
    static constexpr float kRadius = 0.1f;
    static constexpr glm::vec4 kColour{0.2f, 0.36f, 0.14f, 1.0f};

    glm::vec3 velocity{0.0f};  // metres per second
    float radius = kRadius;
    float damage = 100.0f;      // at the centre
    float blastRadius = 5.0f;
    Ref<SceneNode> thrower;     // the hand it came from: its sound plays the blast, if it is still there

    bool atRest() const { return atRest_; }
    bool exploded() const { return exploded_; }

    void awake() override;  // puts on its look
    void start() override;  // lights the fuse
    void fixedUpdate() override;

    // What a blast of `damage` over `blastRadius` does `distance` metres off.
    static float blastDamage(float damage, float blastRadius, float distance);

    // One fixed step of flight, as every grenade takes it: gravity, then the
    // move swept against solid colliders. On a hit `position` stops `radius`
    // short of the surface, `hit` says where, and true is returned (the
    // bounce is the caller's); `velocity` is the speed before any bounce.
    static bool flightStep(PhysicsWorld& physics, glm::vec3& position, glm::vec3& velocity, float radius,
                           RaycastHit& hit);
    // Where a grenade thrown from `position` at `velocity` flies, by the same
    // steps, until it first meets a surface or its fuse ends: a point every
    // kArcStepsPerPoint steps, then where it meets it (or goes off); at most
    // out.size(). Returns how many.
    static constexpr int kArcStepsPerPoint = 3;
    static std::size_t predictFlight(PhysicsWorld& physics, glm::vec3 position, glm::vec3 velocity, float radius,
                                     std::span<glm::vec3> out);

private:
    TimedSequence fuse();
    void explode();
    bool shielded(const glm::vec3& centre, const SceneNode& target, float distance) const;

    bool atRest_ = false;
    bool exploded_ = false;
};

// The blast's flash: a hot sphere that swells for kSeconds, then goes.
class KitBlastFlash : public Copyable<KitBlastFlash> {
public:
    static constexpr double kSeconds = 0.25;
    static constexpr float kStartSize = 1.0f;  // metres across
    static constexpr float kEndSize = 3.5f;
    static constexpr glm::vec4 kColour{1.0f, 0.72f, 0.2f, 1.0f};

    void start() override;
    void update() override;

private:
    double startedAt_ = 0.0;
};

}  // namespace engine
