#include "autoplay/Bot.h"

#include "autoplay/Aim.h"
#include "autoplay/Cover.h"
#include "autoplay/Decision.h"
#include "combat/AimZoom.h"
#include "content/LevelBuilder.h"
#include "controls/LookTuning.h"
#include "level/GameManager.h"
#include "platform/core/World.h"
#include "platform/kits/KitFirstPersonController.h"
#include "platform/kits/KitPlayer.h"
#include "platform/kits/KitWeaponManager.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

using namespace engine;

namespace autoplay {

namespace {

constexpr std::string_view kEyesPath = "Player/MainCamera";
constexpr std::string_view kHealthKitsPath = "HUD/GamePlayPanel/HealthKits";
constexpr std::string_view kGrenadesPath = "HUD/GamePlayPanel/GrenadeCount";
constexpr double kFrameFloor = 1.0 / 60.0;  // seconds: the turn of a frame with no time yet
constexpr double kRunTapInterval = 1.0;     // seconds between taps of the run toggle

// The stick's push (x right, y ahead) as a direction on the level plane.
glm::vec2 worldWay(const glm::vec3& forward, const glm::vec2& push) {
    glm::vec2 ahead{forward.x, forward.z};
    if (glm::length(ahead) == 0.0f) return glm::vec2(0.0f);
    ahead = glm::normalize(ahead);
    return ahead * push.y + glm::vec2(-ahead.y, ahead.x) * push.x;
}

}  // namespace

Bot::Bot(World& world, const UiSystem& ui, const content::LevelData& level, const Pace& pace, std::uint64_t seed)
    : world_(world),
      fingers_(world, ui),
      level_(level),
      objective_(level),
      pace_(pace),
      wander_(seed, pace.wanderDegrees) {
    // The water and drops the level shows, seen from where it is played.
    for (const content::Volume& v : level.deathVolumes)
        hazards_.push_back(Hazard{{v.centre.x, v.centre.z}, {v.size.x * 0.5f, v.size.z * 0.5f}});
}

bool Bot::findBody() {
    if (body_.player && body_.eyes && body_.camera && body_.kit && body_.controller && body_.weapons) return true;
    SceneNode* player = world_.findByTag("Player");
    SceneNode* eyes = world_.findByPath(kEyesPath);
    if (!player || !eyes) return false;
    auto* camera = eyes->getComponent<Camera>();
    auto* kit = player->getComponent<KitPlayer>();
    auto* controller = player->getComponent<KitFirstPersonController>();
    auto* weapons = player->getComponent<KitWeaponManager>();
    if (!camera || !kit || !controller || !weapons) return false;
    body_ = Body{*player, *eyes, *camera, *kit, *controller, *weapons};
    if (auto* tuning = player->getComponent<LookTuning>()) tuning->assistAllowed = false;
    lastHealth_ = kit->hitPoints;
    return true;
}

glm::vec3 Bot::feet() const { return body_.player->position() - glm::vec3(0.0f, content::kPlayerStandHeight, 0.0f); }

int Bot::hudNumber(std::string_view path) const {
    const SceneNode* node = world_.findByPath(path);
    const Text* text = node ? node->getComponent<Text>() : nullptr;
    int value = 0;
    if (text) std::from_chars(text->text.data(), text->text.data() + text->text.size(), value);
    return value;
}

void Bot::tapEvery(std::string_view path, double& last) {
    if (now_ - last < kTapInterval) return;
    if (fingers_.tap(path)) last = now_;
}

std::optional<glm::vec3> Bot::lead(const std::vector<Sighting>& seen) {
    const glm::vec3 at = feet();
    const glm::vec3 down{0.0f, content::kEnemyCentreHeight, 0.0f};
    std::erase_if(unreachable_, [&](const Unreachable& u) { return now_ - u.when > kUnreachableSeconds; });
    auto reachable = [&](const glm::vec3& spot) {
        return std::none_of(unreachable_.begin(), unreachable_.end(),
                            [&](const Unreachable& u) { return engine::planeDistance(u.where, spot) < kUnreachableRadius; });
    };
    if (const Remembered* r = memory_.latest(now_, kMemorySeconds); r && reachable(r->where - down)) {
        const bool inView = std::any_of(seen.begin(), seen.end(),
                                        [&](const Sighting& s) { return s.enemy.get() == r->enemy.get(); });
        if (inView || engine::planeDistance(at, r->where) > kLeadReached) return r->where - down;
        memory_.forget(r->enemy.get());  // nobody there any more
    }
    if (!tour_.planned())
        if (const NavMesh* mesh = NavMeshSurface::activeMesh()) tour_.plan(*mesh, level_.groundSize, at);
    return tour_.next(at);
}

void Bot::walk(const std::optional<glm::vec3>& to) {
    heading_.reset();
    if (!to) {
        fingers_.steer(glm::vec2(0.0f));
        route_.clear();
        return;
    }
    const glm::vec3 at = feet();
    if (now_ - planned_ > kReplanSeconds || route_.empty() || glm::distance(route_.wanted(), *to) > kReplanMoved) {
        route_.plan(NavMeshSurface::activeMesh(), at, *to);
        planned_ = now_;
    }
    const auto corner = route_.next(at);
    if (!corner && engine::planeDistance(at, route_.wanted()) > kLeadReached) {
        // As near as the mesh goes and still not there: nobody can be reached there for a while.
        unreachable_.push_back({route_.wanted(), now_});
        tour_.skip();
    }
    if (!corner) {
        fingers_.steer(glm::vec2(0.0f));
        progressFrom_ = at;
        progressSince_ = now_;
        return;
    }
    if (now_ - progressSince_ > kStuckSeconds) {
        if (engine::planeDistance(at, progressFrom_) < kStuckProgress) {
            // Caught on an edge: step aside, hop, and find the way again.
            sidestepUntil_ = now_ + kSidestepSeconds;
            sidestep_ = -sidestep_;
            tapEvery(kJumpPath, lastJump_);
            planned_ = kLongAgo;
        }
        progressFrom_ = at;
        progressSince_ = now_;
    }
    const glm::vec3 forward = body_.player->forward();
    glm::vec2 push = stickToward(forward, at, *corner);
    if (now_ < sidestepUntil_) push = glm::vec2(sidestep_, -kSidestepBack);
    heading_ = corner;
    fingers_.steer(stickFor(forward, keepClear(worldWay(forward, push), at, hazards_)));
}

void Bot::turn(const std::optional<glm::vec3>& aimAt, float seconds) {
    const glm::vec3 from = body_.eyes->position();
    // What was dragged last frame turns the view only in this one.
    ViewAngles now = anglesOf(body_.eyes->forward());
    now.yaw += pendingTurn_.x;
    now.pitch += pendingTurn_.y;
    ViewAngles wanted = now;
    if (aimAt) {
        wanted = anglesOf(*aimAt - from);
    } else if (now_ - hitAt_ < kUnderFireSeconds) {
        // Hit by someone out of sight: turn round to find them.
        wanted = {now.yaw + pace_.turnDegreesPerSecond * seconds, 0.0f};
    } else if (heading_) {
        wanted = {anglesOf(*heading_ - feet()).yaw, 0.0f};
    } else if (watch_) {
        wanted = anglesOf(*watch_ - from);
    } else {
        wanted = {now.yaw + kScanDegreesPerSecond * seconds, 0.0f};
    }
    // The view this frame shoots along is the one before this drag; a drifting
    // thumb is off the body by its drift.
    aimError_ = aimError(now, wanted);
    if (aimAt) {
        const glm::vec2 drift = wander_.at(now_);
        wanted.yaw += drift.x;
        wanted.pitch += drift.y;
    }
    const glm::vec2 degrees = turnToward(now, wanted, pace_.turnDegreesPerSecond * seconds);
    pendingTurn_ = degrees;
    fingers_.look(toPixels(degrees, body_.controller->degreesPerPixel()));
}

void Bot::rootedLookout(const Situation& s) {
    // Standing with nobody in sight: watch where an enemy was last seen for a
    // while, then look round for others, and again.
    watch_.reset();
    if (!s.seen.empty()) return;
    const bool watching = std::fmod(now_, kWatchSeconds + kLookRoundSeconds) < kWatchSeconds;
    const glm::vec3 at = feet();
    if (watching) {
        // Where a marked target went out of sight is worth the wait; else the nearest enemy's spot.
        auto spots = memory_.spots(now_, kMemoryKeptSeconds, true);
        if (spots.empty()) spots = memory_.spots(now_, kThreatSeconds);
        for (const glm::vec3& spot : spots)
            if (!watch_ || engine::planeDistance(at, spot) < engine::planeDistance(at, *watch_)) watch_ = spot;
    }
    // Shot at from out of sight, someone close behind what is between, or
    // just looking round: hop now and then to see over what stands near.
    const bool close = watch_ && engine::planeDistance(at, *watch_) < kPeekRange;
    const bool hit = now_ - hitAt_ < kUnderFireSeconds;
    if (hit || close || now_ - lastJump_ > kHopSeconds) tapEvery(kJumpPath, lastJump_);
}

std::optional<glm::vec3> Bot::coverWanted(const Situation& s) {
    // Only worth the search while the gun is out of the fight.
    const Sighting* foe = chooseFoe(s);
    const NavMesh* mesh = NavMeshSurface::activeMesh();
    if (!foe || !mesh || !s.canMove || s.missionPlace || !(s.reloading || s.magazine <= 0)) {
        cover_.reset();
        return std::nullopt;
    }
    if (now_ >= coverUntil_ || !cover_) {
        const glm::vec3 enemyFeet = foe->enemy->position() - glm::vec3(0.0f, content::kEnemyCentreHeight, 0.0f);
        cover_ = coverFrom(world_, *mesh, feet(), enemyFeet);
        coverUntil_ = now_ + kCoverSeconds;
    }
    return cover_;
}

const SupplySpot* Bot::supplyWanted(const Situation& s) {
    const Mission kind = level_.mission.kind;
    // A clock running or a bomb about to go is no time for a detour, nor is standing rooted.
    if (!s.canMove || kind == Mission::Mission2 || kind == Mission::Mission4 || objective_.bombPlanted())
        return setOff(nullptr);
    lying_ = suppliesLying(world_, level_.number);
    std::erase_if(givenUp_, [](const engine::Ref<SceneNode>& n) { return !n; });
    std::erase_if(lying_, [&](const SupplySpot& spot) {
        return std::any_of(givenUp_.begin(), givenUp_.end(), [&](const auto& n) { return n.get() == spot.node.get(); });
    });
    Needs needs;
    if (s.magazine + s.reserve <= 0) {
        needs.ammo = true;  // nothing else matters
        return setOff(worthFetching(lying_, needs, feet(), kEmptyDetour, fetching_.get()));
    }
    needs.health = s.healthKits == 0 && s.health < kFetchHealthBelow;
    needs.ammo = s.magazine + s.reserve < kFetchAmmoBelow;
    needs.grenade = s.grenades == 0;
    return setOff(worthFetching(lying_, needs, feet(), kSupplyDetour, fetching_.get()));
}

const SupplySpot* Bot::setOff(const SupplySpot* fetch) {
    fetching_ = fetch ? fetch->node : engine::Ref<SceneNode>();
    return fetch;
}

void Bot::keepRunning() {
    if (body_.controller->running() || now_ - lastRun_ < kRunTapInterval) return;
    if (fingers_.tap(kRunPath)) lastRun_ = now_;
}

void Bot::keepWalking() {
    if (!body_.controller->running() || now_ - lastRun_ < kRunTapInterval) return;
    if (fingers_.tap(kRunPath)) lastRun_ = now_;
}

bool Bot::againstTheClock() const {
    const Mission kind = level_.mission.kind;
    return kind == Mission::Mission2 || kind == Mission::Mission4 || objective_.bombPlanted();
}

bool Bot::readyToShoot(const Situation& s, const Plan& plan) {
    std::vector<const SceneNode*> inSight;
    for (const Sighting& seen : s.seen) inSight.push_back(seen.enemy.get());
    reaction_.saw(inSight, now_);
    if (!plan.aimAt) return false;
    const Sighting* foe = chooseFoe(s);
    // Shooting at a spot remembered, not seen, waits for nobody.
    return !foe || reaction_.inSightFor(foe->enemy.get(), now_) >= pace_.reactionSeconds;
}

void Bot::letGo() {
    fingers_.steer(glm::vec2(0.0f));
    fingers_.holdFire(false);
}

Situation Bot::sense() {
    Situation s;
    ViewSettings view;
    if (const auto* zoom = body_.eyes->getComponent<AimZoom>()) view.fieldOfView = zoom->baseFieldOfView();
    s.seen = lookAround(world_, *body_.eyes, *body_.camera, view);
    memory_.saw(s.seen, now_);
    memory_.forgetFallen(world_, *body_.eyes, *body_.camera, view);
    s.health = body_.kit->hitPoints;
    s.healthKits = hudNumber(kHealthKitsPath);
    s.grenades = hudNumber(kGrenadesPath);
    if (const KitWeapon* gun = body_.weapons->activeWeapon()) {
        s.aiming = gun->isAiming;
        s.magazine = gun->ammo;
        s.magazineSize = gun->magazineSize;
        s.reserve = gun->reserveAmmo();
        s.reloading = gun->isReloading();
    }
    // The sniper mission hides the stick: it is played from where it starts.
    s.canMove = fingers_.canTouch(kStickPath);
    s.underFire = now_ - hitAt_ < kUnderFireSeconds;
    s.eyes = body_.eyes->position();
    std::vector<glm::vec2> threats;
    for (const glm::vec3& spot : memory_.spots(now_, kThreatSeconds)) threats.emplace_back(spot.x, spot.z);
    s.missionPlace = objective_.place(world_, NavMeshSurface::activeMesh(), feet(), threats);
    s.lead = lead(s.seen);
    s.cover = coverWanted(s);
    return s;
}

std::optional<glm::vec3> Bot::takeSupply(const SupplySpot* fetch, Plan& plan) {
    // A step from the pickup with nobody about: stop, look down at it and take it.
    if (!fetch || engine::planeDistance(feet(), fetch->node->position()) >= kTakeReach) {
        reaching_ = nullptr;
        return std::nullopt;
    }
    plan.goTo.reset();
    if (reaching_.get() != fetch->node.get()) {
        reaching_ = fetch->node;
        reachingSince_ = now_;
    }
    if (now_ - reachingSince_ > kTakeSeconds) {
        givenUp_.push_back(fetch->node);  // out of reach of the look: leave it
    } else {
        tapEvery(kUsePath, lastUse_);
    }
    return fetch->node->position();
}

void Bot::act() {
    if (done_) return;
    const GameManager* gm = GameManager::instance.get();
    if (gm && (gm->isCompleted || gm->isOver)) {
        letGo();
        done_ = true;
        return;
    }
    if (!findBody() || world_.timeScale() <= 0.0) return;
    if (body_.kit->isDead()) {
        letGo();
        return;
    }
    now_ = world_.time().time;
    const float seconds = static_cast<float>(std::max(world_.deltaTime(), kFrameFloor));
    if (body_.kit->hitPoints < lastHealth_) hitAt_ = now_;
    lastHealth_ = body_.kit->hitPoints;

    Situation s = sense();
    const SupplySpot* fetch = supplyWanted(s);
    if (fetch) s.supply = fetch->node->position();
    Plan plan = decide(s);
    // A fight's own moves (into cover, back from the enemy) still go.
    if (pace_.standsToShoot && plan.fire && !s.reloading && s.magazine > 0) plan.goTo.reset();
    const std::optional<glm::vec3> lookAt = plan.aimAt ? plan.aimAt : takeSupply(fetch, plan);

    if (plan.heal) tapEvery(kHealthPath, lastHeal_);
    if (plan.reload) tapEvery(kReloadPath, lastReload_);
    if (plan.aim != s.aiming && !s.reloading) tapEvery(kAimPath, lastAim_);
    if (s.canMove && (pace_.runsBetweenFights || againstTheClock())) {
        keepRunning();
    } else if (s.canMove) {
        keepWalking();
    } else {
        rootedLookout(s);
    }
    walk(plan.goTo);
    turn(lookAt, seconds);
    const bool onBody = readyToShoot(s, plan) && aimError_ <= onBodyDegrees(plan.aimDistance);
    if (plan.grenade && onBody) tapEvery(kGrenadePath, lastGrenade_);
    fingers_.holdFire(plan.fire && onBody);
}

}  // namespace autoplay
