#pragma once
// Bot: the playtest bot. Plays the running "GamePlay" level through the
// touch controls alone (Fingers.h): it sees what the camera shows and the
// HUD tells (Perception.h), knows the level's layout and its mission's
// place as a player looking at it does (Objective.h), walks the navigation
// mesh (Route.h), explores it for enemies it has not seen (Tour.h), turns
// at a thumb's speed (Aim.h), as quick as its pace (Pace.h), and chooses what to do (Decision.h). Hit by
// someone out of sight, it turns round to look; reloading in a fight it
// steps into cover (Cover.h); with nobody about it
// fetches the pickups it needs (Supplies.h).
//
// Lifecycle: made once the level is running (LevelManager has started);
// act() is called once before every frame, and queues that frame's touches.
// Once the level is over it lifts every finger and does nothing more.

#include "autoplay/Decision.h"
#include "autoplay/Fingers.h"
#include "autoplay/Objective.h"
#include "autoplay/Pace.h"
#include "autoplay/Perception.h"
#include "autoplay/Route.h"
#include "autoplay/Supplies.h"
#include "autoplay/Tour.h"
#include "content/levels/LevelData.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

#include <optional>

namespace engine {
class Camera;
class KitFirstPersonController;
class KitPlayer;
class KitWeaponManager;
class UiSystem;
class World;
}  // namespace engine

namespace autoplay {

inline constexpr double kReplanSeconds = 1.0;     // a route is planned again this often
inline constexpr float kReplanMoved = 1.5f;       // metres the destination may move before that
inline constexpr double kStuckSeconds = 1.5;      // with less than kStuckProgress made in that time
inline constexpr float kStuckProgress = 0.5f;     // metres
inline constexpr double kSidestepSeconds = 0.6;   // stepping aside to get free...
inline constexpr float kSidestepBack = 0.3f;      // ...and a little back, of a full push
inline constexpr double kTapInterval = 0.5;       // seconds between taps of one button
inline constexpr double kMemorySeconds = 6.0;     // a last-seen spot is worth going to this long
inline constexpr double kUnderFireSeconds = 2.0;  // hit this recently with nobody in sight: look round
inline constexpr float kScanDegreesPerSecond = 90.0f;  // looking round while standing with nobody in sight
inline constexpr double kThreatSeconds = 30.0;         // sightings this recent say where the enemies are
inline constexpr double kWatchSeconds = 3.0;           // rooted: watching where an enemy was last seen...
inline constexpr double kLookRoundSeconds = 4.0;       // ...then looking round for others
inline constexpr float kPeekRange = 25.0f;             // metres: a hidden enemy this near is looked for over cover
inline constexpr double kHopSeconds = 2.0;             // rooted and looking round: a hop this often
inline constexpr float kLeadReached = 2.0f;       // metres from a lead with nobody there: drop it
inline constexpr double kUnreachableSeconds = 10.0;  // a place the mesh would not lead to is left alone this long
inline constexpr float kUnreachableRadius = 3.0f;    // metres round it
inline constexpr double kCoverSeconds = 0.5;         // a spot in cover is looked for again this often
inline constexpr double kTakeSeconds = 3.0;          // trying to take a pickup this long without luck: leave it

class Bot {
public:
    static constexpr double kLongAgo = -1.0e9;  // seconds: a time before anything happened

    // `seed` makes the person's pace's aim drift; the fast pace has none.
    Bot(engine::World& world, const engine::UiSystem& ui, const content::LevelData& level,
        const Pace& pace = paceOf(PaceKind::Fast), std::uint64_t seed = 0);

    void act();

private:
    // The player as the level scene built it; found on the first frame.
    struct Body {
        engine::Ref<engine::SceneNode> player;
        engine::Ref<engine::SceneNode> eyes;
        engine::Ref<engine::Camera> camera;
        engine::Ref<engine::KitPlayer> kit;
        engine::Ref<engine::KitFirstPersonController> controller;
        engine::Ref<engine::KitWeaponManager> weapons;
    };
    bool findBody();
    Situation sense();
    std::optional<glm::vec3> takeSupply(const SupplySpot* fetch, Plan& plan);
    glm::vec3 feet() const;
    int hudNumber(std::string_view path) const;
    std::optional<glm::vec3> lead(const std::vector<Sighting>& seen);
    void tapEvery(std::string_view path, double& last);
    void walk(const std::optional<glm::vec3>& to);
    void turn(const std::optional<glm::vec3>& aimAt, float seconds);
    void rootedLookout(const Situation& s);
    std::optional<glm::vec3> coverWanted(const Situation& s);
    const SupplySpot* supplyWanted(const Situation& s);
    const SupplySpot* setOff(const SupplySpot* fetch);  // notes the pickup being fetched
    void keepRunning();
    void keepWalking();
    bool againstTheClock() const;
    bool readyToShoot(const Situation& s, const Plan& plan);
    void letGo();

    engine::World& world_;
    Fingers fingers_;
    const content::LevelData& level_;
    Objective objective_;
    Memory memory_;
    Route route_;
    std::vector<Hazard> hazards_;  // the level's death volumes
    Tour tour_;
    Body body_;
    Pace pace_;
    AimWander wander_;
    Reaction reaction_;
    bool done_ = false;

    // Times are scaled seconds on the level's clock.
    double now_ = 0.0;
    double planned_ = kLongAgo;  // when the route was last planned
    glm::vec3 progressFrom_{0.0f};  // where the stuck check last started
    double progressSince_ = 0.0;
    double sidestepUntil_ = kLongAgo;
    float sidestep_ = 1.0f;
    double lastHeal_ = kLongAgo;
    double lastReload_ = kLongAgo;
    double lastAim_ = kLongAgo;
    double lastGrenade_ = kLongAgo;
    double lastJump_ = kLongAgo;
    double lastRun_ = kLongAgo;
    double lastUse_ = kLongAgo;
    float lastHealth_ = 0.0f;
    double hitAt_ = kLongAgo;  // when the player last lost hit points
    struct Unreachable {
        glm::vec3 where;
        double when;
    };
    std::vector<Unreachable> unreachable_;
    std::optional<glm::vec3> watch_;    // rooted: where an enemy was last seen, to keep an eye on
    std::vector<SupplySpot> lying_;     // the pickups lying about this frame
    std::optional<glm::vec3> cover_;    // out of the fought enemy's line of fire, while reloading...
    double coverUntil_ = kLongAgo;      // ...until it is looked for again
    std::vector<engine::Ref<engine::SceneNode>> givenUp_;  // pickups it could not take
    engine::Ref<engine::SceneNode> fetching_;  // the pickup it set off for
    engine::Ref<engine::SceneNode> reaching_;  // the pickup it is trying to take...
    double reachingSince_ = 0.0;               // ...since then
    std::optional<glm::vec3> heading_;  // the route's next corner, for the view while walking
    glm::vec2 pendingTurn_{0.0f};       // degrees dragged last frame, not yet in the view
    float aimError_ = 180.0f;           // degrees off what the view was turned toward
};

}  // namespace autoplay
