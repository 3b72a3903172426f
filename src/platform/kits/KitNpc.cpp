/*
 * Runs a shooting enemy that patrols until alarmed, fights while it sees the player and searches
 * for a while after losing sight. Seeing the player, being hit or being alerted by a friend all
 * set target_, the noted position that turning, walking and searching work from. Death goes
 * through killed(), which calls the game's hook and then die(); it is reached from a hit or from
 * update when health is found at zero.
 */
#include "platform/kits/KitNpc.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/kits/EnemyMotion.h"
#include "platform/kits/KitCombatLinks.h"
#include "platform/kits/KitHooks.h"
#include "platform/kits/KitWeapon.h"
#include "platform/math/Rotation.h"
#include "platform/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine {

namespace {
constexpr int kChanceSteps = 1000;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr const char* kPlayerTag = "Player";
}  // namespace

// Hits on the dead and amounts of zero or less do not count. If a disabled enemy is brought to
// zero, dead_ stays false and update handles the death once it runs again.
bool KitNpc::applyDamage(int amount) {
    if (dead_ || amount <= 0) return false;
    health = std::max(health - amount, 0);
    if (health > 0) {
        body_.cue(body_cue::kHit);
        alarmByHit();
    } else if (isActiveAndEnabled()) {
        // Whatever landed the hit (a projectile later in the frame, a grenade
        // after every update), the kill counts in the frame it happened.
        world().guard(this, "hit", [this] { killed(); });
    }
    return true;
}

// The player's position is noted even if the shot came from out of sight. Friends are told only on
// the change from calm to alarmed, so a burst of hits does not search the world each time.
void KitNpc::alarmByHit() {
    if (!player_) return;
    const bool wasAlarmed = alarmed_;
    Alert(player_->position());
    if (!wasAlarmed) alertFriends();
}

void KitNpc::start() {
    vision_ = node().getComponentInChildren<KitVision>(true);
    player_ = world().findByTag("Player");
    body_.attach(node());
}

void KitNpc::update() {
    if (dead_) return;
    if (health <= 0) {
        killed();
        return;
    }
    const auto seconds = static_cast<float>(world().deltaTime());
    if (vision_ && player_) behave(seconds);
    body_.moved(seconds, alarmed_);
}

void KitNpc::killed() {
    try {
        kitHooks().npcKilled(*this);
    } catch (...) {
        // Bad content in the hook must not make the death (and the hook) repeat.
        die();
        throw;
    }
    die();
}

void KitNpc::die() {
    dead_ = true;
    body_.died();
    playSoundOf(node(), clips::kVoice);
    playSoundOf(node(), clips::kKill);
    setEnabled(false);
    // The hook may already have hidden the body.
    if (node().activeInHierarchy()) startSequence(hideCorpse());
}

TimedSequence KitNpc::hideCorpse() {
    co_await wait(kCorpseSeconds);
    node().setActive(false);
}

// Blends linearly from hitChanceNear to hitChanceFar. With 0.8 near, 0.2 far and a range of 20, a
// distance of 5 gives a share of 0.25 and a chance of 0.65. A range of zero or less gives the far
// chance at once.
float KitNpc::hitChanceAt(float distance) const {
    const float share = hitChanceRange > 0.0f ? std::clamp(distance / hitChanceRange, 0.0f, 1.0f) : 1.0f;
    return hitChanceNear + (hitChanceFar - hitChanceNear) * share;
}

// Does not pass the alarm on, so an alert reaches the friends of the one who raised it and does
// not spread from friend to friend.
void KitNpc::Alert(const glm::vec3& where) {
    if (dead_) return;
    alarmed_ = true;
    unseenSeconds_ = 0.0f;
    target_ = where;
}

// The caller must have set target_ first, since that is what friends receive. Those already
// alarmed keep their own noted position.
void KitNpc::alertFriends() {
    const glm::vec3 at = node().position();
    for (KitNpc* other : world().findComponents<KitNpc>())
        if (other != this && !other->alarmed_ && glm::distance(other->node().position(), at) <= alertRadius)
            other->Alert(target_);
}

void KitNpc::behave(float seconds) {
    if (seconds <= 0.0f) return;
    SceneNode& self = node();
    if (vision_->isPlayerVisible) {
        const bool wasAlarmed = alarmed_;
        alarmed_ = true;
        unseenSeconds_ = 0.0f;
        target_ = player_->position();
        if (!wasAlarmed) alertFriends();
        // Adds up unbroken sight only: one frame without it resets the sum below, and the reaction
        // time starts over.
        seenSeconds_ += seconds;
        const float offAim = turnTowards(self, target_, turnSpeed, seconds);
        const bool far = planeDistance(self.position(), target_) > engageDistance;
        lineCheckLeft_ -= seconds;
        // The ray is cast at intervals and its answer reused in between, so lineClear_ can lag
        // behind by up to kLineOfFireSeconds of sight.
        if (lineCheckLeft_ <= 0.0f) {
            lineClear_ = lineOfFire();
            lineCheckLeft_ = kLineOfFireSeconds;
        }
        const bool clear = lineClear_;
        // Seen past cover the rifle cannot shoot over: closer, until it can.
        if (far || !clear) walker_.walk(self, target_, moveSpeed, seconds, far ? engageDistance : 0.0f);
        if (clear && offAim <= kAimDegrees && seenSeconds_ >= reactionSeconds) shoot();
        return;
    }
    seenSeconds_ = 0.0f;
    if (!alarmed_) {
        patrol(seconds);
        return;
    }
    unseenSeconds_ += seconds;
    // The alarm ends here, but patrolling resumes only on the next frame.
    if (unseenSeconds_ > calmDownSeconds) {
        alarmed_ = false;
        return;
    }
    search(seconds);
}

void KitNpc::patrol(float seconds) {
    if (patrolPoints.empty()) return;
    if (patrolWait_ > 0.0f) {
        patrolWait_ -= seconds;
        return;
    }
    SceneNode& self = node();
    const PathWalker::Step step = walker_.walk(self, patrolPoints[patrolOrder_.index], patrolSpeed, seconds, 0.0f);
    turnTowards(self, walker_.heading(), turnSpeed, seconds);
    // A point it cannot reach is passed over like one it reached.
    if (step == PathWalker::Step::Walking) return;
    patrolOrder_.advance(patrolPoints.size());
    patrolWait_ = patrolPause;
}

// Picks a point flankDistance to one side of the noted position. If the player faces -Z, right is
// +X, so an enemy standing at greater x than the target goes to the +X side; one exactly in line
// also takes the right. Without a flank distance, a level facing or a walkable point, the goal is
// the noted position itself.
glm::vec3 KitNpc::searchGoal() const {
    if (flankDistance <= 0.0f) return target_;
    // To the player's side, the side of the player's facing it is on already.
    glm::vec3 right = glm::cross(player_->forward(), kUp);
    right.y = 0.0f;
    if (glm::length(right) <= 0.0f) return target_;
    right = glm::normalize(right);
    const float side = glm::dot(node().position() - target_, right) < 0.0f ? -1.0f : 1.0f;
    glm::vec3 walkable;
    return PathWalker::walkablePoint(target_ + right * side * flankDistance, flankDistance, walkable) ? walkable
                                                                                                   : target_;
}

void KitNpc::search(float seconds) {
    // The goal is chosen once per noted position. It depends on where this enemy stands and where
    // the player faces, so choosing anew each frame could make it switch sides on the way.
    if (!searchKnown_ || searchFor_ != target_) {
        searchFor_ = target_;
        searchTo_ = searchGoal();
        searchKnown_ = true;
    }
    SceneNode& self = node();
    // A flank it cannot reach: straight to the noted position instead.
    const PathWalker::Step step = walker_.walk(self, searchTo_, moveSpeed, seconds, 0.0f);
    // The new goal is walked to from the next frame and stays until target_ changes, so the failed
    // flank is not tried again.
    if (step == PathWalker::Step::NoPath && searchTo_ != target_) searchTo_ = target_;
    // With no way there it stands, but faces where the player was: a hit from behind turns it round.
    turnTowards(self, step == PathWalker::Step::NoPath ? target_ : walker_.heading(), turnSpeed, seconds);
}

// A ray that meets nothing, or meets the player's own collider first, is clear. Without a weapon
// or muzzle it also answers true, so the enemy does not close in for a shot it cannot take;
// shoot() refuses by itself.
bool KitNpc::lineOfFire() const {
    if (!weapon || !weapon->aim) return true;
    RaycastHit hit;
    if (!world().physics().linecast(weapon->aim->position(), player_->position(), hit)) return true;
    return hit.node && hit.node->compareTag(kPlayerTag);
}

void KitNpc::shoot() {
    if (!weapon || !weapon->aim || !weapon->readyToFire() || kitHooks().fightOver()) return;
    SceneNode& muzzle = weapon->aim.require();
    const glm::vec3 from = muzzle.position();
    const glm::vec3 to = player_->position() - from;
    // A zero vector cannot be normalized into an aim.
    if (glm::length(to) <= 0.0f) return;
    const float chance = hitChanceAt(glm::length(to));
    // The hit is decided before the shot: at a chance of 0.65, a roll below 650 aims straight at
    // the player.
    const bool hits = world().random().range(0, kChanceSteps) < static_cast<int>(chance * kChanceSteps);
    glm::quat aimAt = glm::quatLookAt(glm::normalize(to), kUp);
    if (!hits) {
        const float side = world().random().range(0, 2) == 0 ? -1.0f : 1.0f;
        // Multiplied on the right, the offset turns about the aim's own axes: a missDegrees of 4
        // gives 2 degrees of pitch and 4 of yaw to a random side.
        aimAt = aimAt * eulerDegrees({missDegrees * 0.5f, side * missDegrees, 0.0f});
    }
    muzzle.setRotation(aimAt);
    if (weapon->fire()) body_.cue(body_cue::kFire);
}

}  // namespace engine
