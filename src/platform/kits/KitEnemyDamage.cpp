/*
 * Runs a melee enemy that chases the player when it sees or can reach them, and otherwise wanders
 * between pauses. start finds the eyes and the player and records home; without either, update
 * does nothing. Each update picks chase or wander, both of which move the node through the shared
 * walker, then reports the motion to the animator cues. Damage arrives separately through
 * applyDamage, and death stops the updates' work for good.
 */
#include "platform/kits/KitEnemyDamage.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"

#include "platform/core/World.h"
#include "platform/kits/EnemyMotion.h"
#include "platform/kits/KitCombatLinks.h"
#include "platform/kits/Damage.h"
#include "platform/kits/KitHooks.h"
#include "platform/kits/KitPlayer.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kWanderSteps = 1000;
constexpr float kWanderSnap = 3.0f;  // metres round a random spot to look for walkable ground
}  // namespace

void KitEnemyDamage::start() {
    vision_ = node().getComponentInChildren<KitVision>(true);
    if (SceneNode* p = world().findByTag("Player")) player_ = p->getComponent<KitPlayer>();
    home_ = node().position();
    wanderTo_ = home_;
    pauseLeft_ = wanderPause;
    body_.attach(node());
    kitHooks().enemyDamageStarted(*this);
}

bool KitEnemyDamage::applyDamage(float amount) {
    // Written as a negated comparison so that NaN is refused along with zero and negative amounts.
    if (!enabled() || !(amount > 0.0f)) return false;
    hitPoints = std::max(hitPoints - amount, 0.0f);
    // dead_ limits the death cue and sound to the first killing hit. Later hits still reach the
    // hook and return true.
    if (hitPoints <= 0.0f && !dead_) {
        dead_ = true;
        body_.died();
        playSoundOf(node(), clips::kKill);
    } else if (!dead_) {
        body_.cue(body_cue::kHit);
    }
    kitHooks().enemyDamageProcessed(*this);
    return true;
}

void KitEnemyDamage::update() {
    if (dead_ || !vision_ || !player_) return;
    const float seconds = static_cast<float>(world().deltaTime());
    if (seconds <= 0.0f) return;
    // Reach counts as well as sight, so a player close behind the enemy's back is still chased.
    const bool chasing = vision_->isPlayerVisible || playerWithinReach();
    if (chasing)
        chase(seconds);
    else
        wander(seconds);
    // Comes after the walking, so the measured speed includes this frame's step.
    body_.moved(seconds, chasing);
}

bool KitEnemyDamage::playerWithinReach() const {
    const glm::vec3 self = node().position();
    const SceneNode& player = player_->node();
    const glm::vec3 at = player.position();
    if (planeDistance(self, at) > meleeRange || std::abs(at.y - self.y) > kReachHeight) return false;
    RaycastHit hit;
    if (!world().physics().linecast(self, at, hit)) return true;
    // The line ends at the player, so it may strike the player's own collider or one on a child
    // node; neither is an obstacle.
    return hit.node && (hit.node == &player || hit.node->isDescendantOf(player));
}

void KitEnemyDamage::chase(float seconds) {
    SceneNode& self = node();
    const glm::vec3 target = player_->node().position();
    // Asks for 0.8 of the melee range, 1.6 m for a range of 2 m, leaving a margin for the strike
    // test below.
    const PathWalker::Step step = walker_.walk(self, target, chaseSpeed, seconds, meleeRange * 0.8f);
    // Faces along the path while walking, which may lead round obstacles, and faces the player
    // once the walk ends.
    turnTowards(self, step == PathWalker::Step::Walking ? walker_.heading() : target, turnSpeed, seconds);
    const double now = world().time().time;
    if (planeDistance(self.position(), target) <= meleeRange && now >= nextStrike_ && !kitHooks().fightOver()) {
        dealDamage(player_->node(), meleeDamage, DamageTakers::Player, HitSound::None, {HitCause::Blow, self.position()});
        body_.cue(body_cue::kStrike);
        // Set only by a strike, so stepping out of range and back doesn't shorten the wait: a blow
        // at 10 s with an interval of 1.5 allows the next at 11.5 s.
        nextStrike_ = now + attackInterval;
    }
}

void KitEnemyDamage::pickWanderPoint() {
    if (!patrolPoints.empty()) {
        // The first pick sets off for the first point.
        if (patrolling_) patrolOrder_.advance(patrolPoints.size());
        patrolling_ = true;
        wanderTo_ = patrolPoints[patrolOrder_.index];
        return;
    }
    RandomSource& random = world().random();
    const float angle = static_cast<float>(random.range(0, kWanderSteps)) / kWanderSteps * 6.2831853f;
    // Both draws are in thousandths: 250 then 500 means a quarter turn at half of wanderRadius, a
    // spot on the +Z side of home_. Measuring from home_, not the current position, keeps the
    // enemy from drifting away.
    const float reach = static_cast<float>(random.range(0, kWanderSteps)) / kWanderSteps * wanderRadius;
    const glm::vec3 spot = home_ + glm::vec3(std::cos(angle) * reach, 0.0f, std::sin(angle) * reach);
    // Nothing walkable near the spot: stay and pick again after the next pause.
    if (!PathWalker::walkablePoint(spot, kWanderSnap, wanderTo_)) wanderTo_ = node().position();
}

void KitEnemyDamage::wander(float seconds) {
    if (pauseLeft_ > 0.0f) {
        pauseLeft_ -= seconds;
        // The goal is picked on the frame the pause runs out; walking begins on the next update.
        if (pauseLeft_ <= 0.0f) pickWanderPoint();
        return;
    }
    SceneNode& self = node();
    const PathWalker::Step step = walker_.walk(self, wanderTo_, wanderSpeed, seconds, 0.0f);
    turnTowards(self, walker_.heading(), turnSpeed, seconds);
    // Any result but Walking starts a new pause, so a walk that can't go on leads to a fresh pick,
    // just as an arrival does.
    if (step != PathWalker::Step::Walking) pauseLeft_ = wanderPause;
}

}  // namespace engine
