#pragma once
// KitEnemyDamage: an enemy of the second kit (the raider), with hit points.
//
// Callers: hits arrive through dealDamage (Damage.h). While the component
// is enabled every positive hit lowers hitPoints (floor 0); the first time
// they reach 0 the enemy is marked dead, once. After each such hit, dead or
// not, the game's enemyDamageProcessed hook runs: it decides what a death
// pays and usually switches this component off. A disabled component takes
// no hits and calls no hook. enemyDamageStarted runs from start. The body
// shows hits, strikes and the death through BodyCues.
//
// Behaviour (only with a KitVision among its children, looked up at start,
// and the node tagged "Player"), every frame while enabled and alive. It
// moves by the level's navigation mesh (PathWalker: round cover, never
// through it; no way: it stands):
//   - the eyes see the player, or the player is within reach (meleeRange on
//     the level plane, about level with it, nothing solid between: felt,
//     seen or not): it runs the way to the player (planned again as the
//     player moves) and, within meleeRange, faces it and strikes once per
//     attackInterval for meleeDamage, dealt to the player's KitPlayer (no
//     strikes once the level has ended: the fightOver hook);
//   - otherwise, with patrolPoints: walks them in order and back at
//     wanderSpeed, pausing wanderPause where it starts and at each;
//   - otherwise it wanders: walks to a random walkable point within
//     wanderRadius of where it started, pauses there wanderPause seconds,
//     picks another.
//
// The fields below the behaviour belong to the game's hooks. Units: hit
// points, metres, seconds of scaled time, degrees.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"
#include "platform/kits/BodyCues.h"
#include "platform/kits/PathWalker.h"
#include "platform/kits/PatrolOrder.h"
#include "platform/ui/Text.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class KitPlayer;
class KitVision;

class KitEnemyDamage : public Copyable<KitEnemyDamage> {
public:
    static constexpr float kReachHeight = 1.0f;  // metres up or down from its centre to the player's it still reaches

    float hitPoints = 100.0f;

    float wanderRadius = 6.0f;
    float wanderSpeed = 1.2f;   // metres per second
    float wanderPause = 2.0f;
    float chaseSpeed = 3.5f;    // metres per second
    float turnSpeed = 300.0f;   // degrees per second
    float meleeRange = 1.6f;
    float meleeDamage = 10.0f;
    float attackInterval = 1.0f;
    std::vector<glm::vec3> patrolPoints;  // world metres, feet

    // Fields the game's hooks own.
    Ref<SceneNode> Enemy{"Enemy"};
    std::vector<Ref<SceneNode>> scoreobjects;
    int curentindex = 0;
    int score = 0;
    int currentscore = 0;
    Ref<Text> textScore{"textScore"};

    bool isDead() const { return dead_; }
    // Returns whether the hit counted (enabled and a positive amount).
    bool applyDamage(float amount);

    void start() override;  // looks up the eyes and the player, then enemyDamageStarted
    void update() override;

private:
    bool playerWithinReach() const;
    void chase(float seconds);
    void wander(float seconds);
    void pickWanderPoint();

    bool dead_ = false;
    Ref<KitVision> vision_;
    Ref<KitPlayer> player_;
    glm::vec3 home_{0.0f};
    glm::vec3 wanderTo_{0.0f};
    float pauseLeft_ = 0.0f;
    PathWalker walker_;
    BodyCues body_;
    PatrolOrder patrolOrder_;
    bool patrolling_ = false;
    double nextStrike_ = 0.0;
};

}  // namespace engine
