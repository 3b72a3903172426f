#pragma once
// KitNpc: an enemy soldier of the first kit, with integer health.
//
// Callers: hits arrive through dealDamage (Damage.h). A hit that brings
// health to 0 kills at once (while the NPC is active and enabled): the
// game's npcKilled hook runs first, then the kit's death handling, once: the
// NPC is marked dead, switched off (so neither the check nor the hook can run
// again) and its body is hidden (node inactive) kCorpseSeconds of scaled time
// later; from the hit on, the body plays its death and lies (BodyCues). Health set to 0 by other code (or hit while switched off) dies the
// same way at the death check in its next update.
//
// Behaviour (only with a KitVision among its children, looked up at start;
// the player is the node tagged "Player", found at start). It moves by the
// level's navigation mesh (PathWalker: round cover, never through it; no
// way: it stands). Every frame while alive:
//   - the eyes see the player: alarmed; the player's position is noted; on
//     the frame it becomes alarmed every other soldier within alertRadius is
//     alerted to that position; it turns to the player; farther than
//     engageDistance it closes in along the way, nearer it holds, unless the
//     line from its muzzle to the player is blocked (looked down every
//     kLineOfFireSeconds: it closes in until it is not); with the line
//     clear, once it has seen the player for reactionSeconds and faces it
//     within kAimDegrees, it pulls its weapon's trigger (the weapon paces
//     the shots), unless the level has ended (the fightOver hook). Each
//     shot is aimed at the player
//     with a chance that falls linearly from hitChanceNear at 0 m to
//     hitChanceFar at hitChanceRange and beyond; a miss is aimed missDegrees off.
//   - hit (applyDamage, not killed): as a sighting does, it becomes alarmed
//     with the player's position noted and, on becoming so, alerts the
//     others within alertRadius; it turns and closes in as below, so it
//     sees and engages the shooter.
//   - alarmed without sight: walks the way to the last noted position (with
//     flankDistance, to a walkable point that far beside it, on the side of
//     the player's facing it is on already); after calmDownSeconds without
//     sight it calms down.
//   - calm: walks its patrolPoints in order and back at patrolSpeed,
//     pausing patrolPause at each; none: stands.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TimedSequence.h"
#include "platform/kits/BodyCues.h"
#include "platform/kits/PathWalker.h"
#include "platform/kits/PatrolOrder.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class KitVision;
class KitWeapon;
class SceneNode;

class KitNpc : public Copyable<KitNpc> {
public:
    // Scaled seconds the corpse stays visible; frozen at time scale 0.
    static constexpr double kCorpseSeconds = 3.0;
    static constexpr float kAimDegrees = 10.0f;
    // Scaled seconds between looks down the line from the muzzle to the player.
    static constexpr float kLineOfFireSeconds = 0.2f;

    int health = 100;  // hit points

    Ref<KitWeapon> weapon;           // fired at the player; none: it only watches
    float turnSpeed = 240.0f;        // degrees per second
    float moveSpeed = 2.5f;          // metres per second
    float engageDistance = 10.0f;    // metres: it walks no closer
    float alertRadius = 15.0f;       // metres
    float calmDownSeconds = 5.0f;
    float hitChanceNear = 0.6f;      // 0..1
    float hitChanceFar = 0.1f;       // 0..1
    float hitChanceRange = 40.0f;    // metres
    float missDegrees = 5.0f;
    float reactionSeconds = 0.8f;    // of sight before the first shot
    float flankDistance = 0.0f;      // metres to the side of the last noted position; 0: straight there
    std::vector<glm::vec3> patrolPoints;  // world metres, feet
    float patrolSpeed = 1.5f;        // metres per second
    float patrolPause = 1.0f;        // seconds at each point

    bool isDead() const { return dead_; }
    bool isAlarmed() const { return alarmed_; }
    const glm::vec3& targetPosition() const { return target_; }
    // Lowers health, flooring at 0, and alarms it (see above); non-positive
    // amounts and hits on a dead NPC are ignored. Returns whether the hit counted.
    bool applyDamage(int amount);
    // Another soldier saw the player at `where`.
    void Alert(const glm::vec3& where);
    // The chance that a shot from `distance` metres is aimed to hit.
    float hitChanceAt(float distance) const;

    void start() override;
    void update() override;

protected:
    Ref<KitVision> vision_;
    Ref<SceneNode> player_;

private:
    void killed();  // the hook, then die()
    void die();
    void behave(float seconds);
    void shoot();
    bool lineOfFire() const;
    void alertFriends();
    void alarmByHit();
    void patrol(float seconds);
    void search(float seconds);
    glm::vec3 searchGoal() const;
    TimedSequence hideCorpse();

    bool dead_ = false;
    bool alarmed_ = false;
    float unseenSeconds_ = 0.0f;
    float seenSeconds_ = 0.0f;
    glm::vec3 target_{0.0f};
    bool lineClear_ = true;
    float lineCheckLeft_ = 0.0f;
    PathWalker walker_;
    BodyCues body_;
    PatrolOrder patrolOrder_;
    float patrolWait_ = 0.0f;
    glm::vec3 searchFor_{0.0f};  // the noted position searchTo_ was worked out for
    glm::vec3 searchTo_{0.0f};
    bool searchKnown_ = false;
};

}  // namespace engine
