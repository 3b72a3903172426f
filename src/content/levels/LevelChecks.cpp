/*
 * Decides whether a level can be played as its data places things, and throws LevelDataError at
 * the first fault, with the file, the field and the reason. checkLevel goes through names,
 * standing places, spacing and mission rules, then ends with checkSpawn, which judges what the
 * player sees first and which enemies could see the player. Both rest on a few geometry questions
 * answered from the Piece boxes alone: whether a point is inside one, which top lies under some
 * feet, and what a ray meets first. The level is only read, and nothing is kept between calls.
 * Lengths are metres, angles degrees, and y is up.
 */
#include "content/levels/LevelChecks.h"

#include "combat/NPCVision.h"
#include "level/LevelManager.h"
#include "platform/kits/EnemyMotion.h"
#include "platform/kits/KitEnemyDamage.h"
#include "platform/kits/KitNpc.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace content {

namespace {

constexpr float kBodyCentre = 0.9f;  // metres above the feet: half a standing body

// The point in a piece's own axes (origin at its centre).
glm::vec3 local(const Piece& p, const glm::vec3& point) {
    // A piece is tilted about x first and turned about y second, so the inverse takes off the yaw
    // and then the slope. rayHitsPiece builds the same turn for its direction; the two must stay
    // in the same order or rays and points would disagree about where a piece is.
    const glm::quat turn = glm::angleAxis(glm::radians(p.yaw), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(p.slope), glm::vec3(1, 0, 0));
    return glm::inverse(turn) * (point - p.position);
}

// Points exactly on a face count as inside.
bool insidePiece(const Piece& p, const glm::vec3& point, float margin = 0.0f) {
    const glm::vec3 l = local(p, point);
    const glm::vec3 half = p.size * 0.5f + margin;
    return std::abs(l.x) <= half.x && std::abs(l.y) <= half.y && std::abs(l.z) <= half.z;
}

// Top of the piece straight above/below the (x, z) of the point, if the point is over it.
bool topOver(const Piece& p, const glm::vec3& point, float& top) {
    // Cast down the piece's local up: the top face is y = +half in its axes.
    const glm::quat yaw = glm::angleAxis(glm::radians(p.yaw), glm::vec3(0, 1, 0));
    // Only the yaw is undone here, so y stays vertical and the result is a height straight above
    // or below the point, not a distance along the tilted axis.
    const glm::vec3 flat = glm::inverse(yaw) * (point - p.position);
    const float half = p.size.y * 0.5f;
    const float t = std::tan(glm::radians(p.slope));
    const float c = std::cos(glm::radians(p.slope));
    // Tilted about x rising towards -z: top height at flat.z is half / cos - z * tan.
    const float halfLengthFlat = p.size.z * 0.5f * c;
    if (std::abs(flat.x) > p.size.x * 0.5f || std::abs(flat.z) > halfLengthFlat) return false;
    // Example: a piece 0.4 thick with a slope of 30 degrees has its top 0.2 / 0.866 = 0.23 above
    // its centre at flat.z = 0, and 0.23 + 2 * 0.577 = 1.39 above it at flat.z = -2.
    top = p.position.y + half / c - flat.z * t;
    return true;
}

// The field is the path of the value in the level's data, such as "enemies[2].position". Being
// noreturn, it lets callers go on as if the tested condition held.
[[noreturn]] void fail(const LevelData& level, const std::string& field, const std::string& what) {
    throw LevelDataError(level.file, field, what);
}

std::string where(const glm::vec3& v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }

bool insideVolume(const Volume& v, const glm::vec3& point) {
    const glm::vec3 d = glm::abs(point - v.centre);
    return d.x <= v.size.x * 0.5f && d.y <= v.size.y * 0.5f && d.z <= v.size.z * 0.5f;
}

// What keeps a thing from standing there (inside the ground, on a surface,
// its body clear of solids and death volumes); empty when nothing does.
std::string standingFault(const LevelData& level, const glm::vec3& feet) {
    // groundSize is a flat pair: its y is the extent along the world's z. The ground is centred on
    // the origin, hence the halves.
    if (std::abs(feet.x) > level.groundSize.x * 0.5f || std::abs(feet.z) > level.groundSize.y * 0.5f)
        return fmt::format("{} is off the ground", where(feet));
    float surface = 0.0f;
    // Within the ground's bounds y = 0 is a candidate too, so nothing is found only for feet more
    // than kStandTolerance below it.
    if (!surfaceBelow(level, feet, surface) || std::abs(surface - feet.y) > kStandTolerance)
        return fmt::format("{} does not stand on a surface (the one below is at {})", where(feet), surface);
    // The middle of the body is tested and not the feet: feet rest on a top face, which
    // insidePiece would count as inside.
    if (insideSolid(level, feet + glm::vec3(0.0f, kBodyCentre, 0.0f)))
        return fmt::format("{} is inside solid geometry", where(feet));
    for (std::size_t i = 0; i < level.deathVolumes.size(); ++i)
        if (insideVolume(level.deathVolumes[i], feet)) return fmt::format("is inside deathVolumes[{}]", i);
    return {};
}

// The throwing form of standingFault. weaponSpot uses the plain form, since there a bad place only
// means trying the next one.
void checkStanding(const LevelData& level, const std::string& field, const glm::vec3& feet) {
    const std::string fault = standingFault(level, feet);
    if (!fault.empty()) fail(level, field, fault);
}

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kSightSampleStep = 0.5f;  // metres between the places an enemy is looked from
// 16 directions put neighbouring ones 22.5 degrees apart.
constexpr int kWanderDirections = 16;     // ways out from a wanderer's start that are looked along

// Distance from the ray's origin to where it enters the piece's box, if it does within reach.
bool rayHitsPiece(const Piece& p, const glm::vec3& from, const glm::vec3& dir, float reach, float& hit) {
    const glm::quat turn = glm::angleAxis(glm::radians(p.yaw), kUp) * glm::angleAxis(glm::radians(p.slope), glm::vec3(1, 0, 0));
    const glm::vec3 o = local(p, from);
    const glm::vec3 d = glm::inverse(turn) * dir;
    const glm::vec3 half = p.size * 0.5f;
    // The span of the ray inside the box starts as the whole ray, 0 to reach, and each axis cuts
    // it down. Since near starts at 0, an origin inside the box gives a hit at distance 0, and a
    // box wholly behind the origin is missed.
    float near = 0.0f;
    float far = reach;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
        // them, otherwise the axis sets no limit. This also avoids dividing by almost zero.
        if (std::abs(d[axis]) < 1e-6f) {
            if (std::abs(o[axis]) > half[axis]) return false;
            continue;
        }
        // Example: half = 1, origin at 5, direction -1 give t0 = 6 and t1 = 4; after the swap the
        // ray enters at 4 and leaves at 6.
        float t0 = (-half[axis] - o[axis]) / d[axis];
        float t1 = (half[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return false;
    }
    hit = near;
    return true;
}

// The first solid piece along the ray within reach, and how far.
const Piece* firstSolid(const LevelData& level, const glm::vec3& from, const glm::vec3& dir, float reach, float& at) {
    // The reach shrinks to the nearest hit so far, so later pieces count only if they are nearer;
    // on a tie the earlier piece in the file stays. A piece met exactly at reach does not count.
    // With no hit the result is null and at equals reach. The pointer refers into level.geometry
    // and is good only as long as that is.
    const Piece* first = nullptr;
    at = reach;
    for (const Piece& p : level.geometry) {
        float hit = 0.0f;
        if (isSolid(p.kind) && rayHitsPiece(p, from, dir, at, hit) && hit < at) {
            at = hit;
            first = &p;
        }
    }
    return first;
}

// Yaw 0 looks along -z, and a positive yaw turns towards -x: 90 gives (-1, 0, 0).
glm::vec3 flatDirection(float yawDegrees) {
    return glm::angleAxis(glm::radians(yawDegrees), kUp) * glm::vec3(0.0f, 0.0f, -1.0f);
}

// Every place (feet) the enemy can be within `seconds` of the start: along
// its patrol from where it stands, or anywhere within its wander reach.
std::vector<glm::vec3> placesWithin(const EnemySpec& e, float seconds) {
    const bool soldier = e.kind == EnemyKind::Soldier;
    // Speeds are read from default-made kit components, so a changed default reaches this check
    // without an edit here. A non-soldier with a patrol walks it at its wander speed.
    const float reach = seconds * (soldier ? engine::KitNpc{}.patrolSpeed : engine::KitEnemyDamage{}.wanderSpeed);
    std::vector<glm::vec3> places{e.position};
    if (e.patrol.empty()) {
        if (soldier) return places;
        const float radius = std::min(reach, engine::KitEnemyDamage{}.wanderRadius);
        // Rings of places around the start: a radius of 1.2 gives rings at 0.5 and 1.0, so 32
        // places besides the start. The small slack keeps the outermost ring when rounding leaves
        // the radius just short of a multiple of the step.
        for (float r = kSightSampleStep; r <= radius + 1e-3f; r += kSightSampleStep)
            for (int k = 0; k < kWanderDirections; ++k)
                places.push_back(e.position + r * flatDirection(360.0f * static_cast<float>(k) / kWanderDirections));
        return places;
    }
    float left = reach;
    glm::vec3 at = e.position;
    for (const glm::vec3& next : e.patrol) {
        const float length = glm::distance(at, next);
        // left is what remains of the reach on this leg. With 3 m left, a 2 m leg adds places at
        // 0.5, 1 and 1.5, then its end, and leaves 1 m; a following 4 m leg adds 0.5, then the
        // last place at 1 m, and stops. A leg of zero length skips the sampling loop, so d /
        // length is never a division by zero.
        const float walked = std::min(length, left);
        for (float d = kSightSampleStep; d < walked; d += kSightSampleStep) places.push_back(at + (next - at) * (d / length));
        if (walked < length) {
            places.push_back(at + (next - at) * (walked / length));
            return places;
        }
        places.push_back(next);
        left -= length;
        at = next;
    }
    return places;
}

// A soldier without a patrol: the only enemy whose facing is known at the start.
bool standsStill(const EnemySpec& e) { return e.kind == EnemyKind::Soldier && e.patrol.empty(); }

// Seen from above, height ignored; 0 anywhere over the volume. For a volume 4 by 4 at the origin,
// the point x = 5, z = 6 is 3 and 4 beyond its sides, so 5 m away.
float planeDistanceToVolume(const Volume& v, const glm::vec3& point) {
    const glm::vec2 d = glm::max(glm::abs(glm::vec2(point.x - v.centre.x, point.z - v.centre.z)) -
                                     glm::vec2(v.size.x, v.size.z) * 0.5f,
                                 glm::vec2(0.0f));
    return glm::length(d);
}

// Names the level builder gives its own nodes under the level root.
constexpr std::string_view kReservedNames[] = {"Ground", "Enemies", "Pickups", "DeathVolumes", "Mission",
                                                "Companion", "Tutorial", "Tally"};

}  // namespace

// Fans are the one kind that neither holds up feet, blocks sight nor counts as being inside
// geometry; each of those tests asks here first.
bool isSolid(PieceKind kind) { return kind != PieceKind::Fan; }

// Tries the offsets of kWeaponBesideSpawn in order, turned with the spawn's yaw and set down on
// the surface below, and takes the first that can be stood on and is clear of enemies and pickups.
// If none will do, it returns the first offset anyway, untested; checkLevel then puts the result
// through checkStanding, so a spot that cannot be stood on is reported there.
glm::vec3 weaponSpot(const LevelData& level) {
    const glm::quat turn = glm::angleAxis(glm::radians(level.spawnYaw), glm::vec3(0, 1, 0));
    auto onSurface = [&](const glm::vec3& offset) {
        glm::vec3 at = level.spawn + turn * offset;
        float surface = at.y;
        // With no surface below, the spot keeps the height it got from the spawn.
        if (surfaceBelow(level, at, surface)) at.y = surface;
        return at;
    };
    for (const glm::vec3& offset : kWeaponBesideSpawn) {
        const glm::vec3 at = onSurface(offset);
        if (!standingFault(level, at).empty()) continue;
        auto clear = [&](const glm::vec3& other) {
            return engine::planeDistance(at, other) >= kPickupClearance;
        };
        if (std::all_of(level.enemies.begin(), level.enemies.end(), [&](const EnemySpec& e) { return clear(e.position); }) &&
            std::all_of(level.pickups.begin(), level.pickups.end(), [&](const PickupSpec& p) { return clear(p.position); }))
            return at;
    }
    return onSurface(kWeaponBesideSpawn[0]);
}

bool insideSolid(const LevelData& level, const glm::vec3& point) {
    for (const Piece& p : level.geometry)
        if (isSolid(p.kind) && insidePiece(p, point)) return true;
    return false;
}

// Finds the highest top not above the feet, the ground's 0 included: feet at 3 over a platform at
// 1.5 get 1.5. The tolerance lets a top slightly above the feet count, so rounding does not drop
// the surface being stood on. On false, height is left as it was.
bool surfaceBelow(const LevelData& level, const glm::vec3& feet, float& height) {
    bool found = false;
    auto consider = [&](float top) {
        if (top > feet.y + kStandTolerance) return;
        if (!found || top > height) height = top;
        found = true;
    };
    if (std::abs(feet.x) <= level.groundSize.x * 0.5f && std::abs(feet.z) <= level.groundSize.y * 0.5f) consider(0.0f);
    for (const Piece& p : level.geometry) {
        float top = 0.0f;
        if (isSolid(p.kind) && topOver(p, feet, top)) consider(top);
    }
    return found;
}

// Gives back reach itself, unchanged, when nothing is in the way; callers may therefore compare
// the result with the reach they passed.
float clearDistance(const LevelData& level, const glm::vec3& from, const glm::vec3& dir, float reach) {
    float at = reach;
    firstSolid(level, from, dir, reach, at);
    return at;
}

// The mission's place comes first: goal, then car, then bomb place. Without one it is the enemy
// nearest the spawn, among the targets if any are marked, otherwise among all. With no enemies it
// is a point 1 m straight ahead, so the facing test in checkSpawn passes.
glm::vec3 spawnObjective(const LevelData& level) {
    const MissionSpec& m = level.mission;
    if (m.goal) return m.goal->centre;
    if (m.car) return *m.car;
    if (m.bombPlace) return *m.bombPlace;
    const glm::vec3* nearest = nullptr;
    const bool anyTarget = std::any_of(level.enemies.begin(), level.enemies.end(), [](const EnemySpec& e) { return e.target; });
    for (const EnemySpec& e : level.enemies)
        if ((e.target || !anyTarget) &&
            (!nearest || engine::planeDistance(level.spawn, e.position) < engine::planeDistance(level.spawn, *nearest)))
            nearest = &e.position;
    return nearest ? *nearest : level.spawn + flatDirection(level.spawnYaw);
}

namespace {

// Metres the level's view reaches: its fog's, or the camera's far clip.
float viewReach(const LevelData& level) {
    return level.number >= 11 && level.number <= 20 ? LevelManager::kGroup2FarClip : engine::Camera{}.farClipPlane;
}

// Where the eyes look for the mission's place, if it has one.
std::optional<glm::vec3> placeInSight(const LevelData& level) {
    const MissionSpec& m = level.mission;
    // Half the height down from the centre is the goal's floor, so the eyes look for a point
    // kPlaceSightLift above it. The order of goal, car and bomb place matches spawnObjective; keep
    // them in step, or facing and sight would be judged against different places.
    if (m.goal) return m.goal->centre - glm::vec3(0.0f, m.goal->size.y * 0.5f - kPlaceSightLift, 0.0f);
    if (m.car) return *m.car + glm::vec3(0.0f, kCarSize.y, 0.0f);
    if (m.bombPlace) return *m.bombPlace + glm::vec3(0.0f, kPlaceSightLift, 0.0f);
    return std::nullopt;
}

// Why the point is not in the first view from `eyes`; empty when it is.
// `own` is the piece the point belongs to: reaching it is reaching the point.
std::string outOfSight(const LevelData& level, const glm::vec3& eyes, const glm::vec3& point, const Piece* own) {
    glm::vec3 flat = point - eyes;
    flat.y = 0.0f;
    // A point straight above or below the eyes has no direction on the plane, and normalising a
    // zero vector would spoil the angle.
    if (glm::length(flat) > 0.0f) {
        // The clamp keeps rounding from pushing the dot product just past 1, where acos gives no
        // number.
        const float off = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(flat), flatDirection(level.spawnYaw)), -1.0f, 1.0f)));
        if (off > kSpawnFacingDegrees) return fmt::format("is {:.0f} degrees off the first view", off);
    }
    const float apart = glm::distance(eyes, point);
    if (apart > viewReach(level)) return fmt::format("is {:.0f} m off, beyond the {:.0f} m the view reaches", apart, viewReach(level));
    float hit = 0.0f;
    const Piece* first = apart > 0.0f ? firstSolid(level, eyes, (point - eyes) / apart, apart, hit) : nullptr;
    if (first && first != own) return fmt::format("is behind \"{}\"", first->name);
    return {};
}

// Passes if the mission's place is in the first view. Failing that, a named landmark must be in
// view and lie nearer the place than the spawn does. A level with neither place nor landmark
// passes; one with a hidden place and no landmark fails. The landmark's name and kind are checked
// first, so a wrong name is reported even where the place is in plain view.
void checkWayInSight(const LevelData& level, const glm::vec3& eyes) {
    const std::optional<glm::vec3> place = placeInSight(level);
    const Piece* landmark = nullptr;
    if (!level.landmark.empty()) {
        for (const Piece& p : level.geometry)
            if (p.name == level.landmark) landmark = &p;
        if (!landmark) fail(level, "landmark", fmt::format("\"{}\" names no geometry piece", level.landmark));
        if (!isSolid(landmark->kind)) fail(level, "landmark", fmt::format("\"{}\" is a fan, not a landmark", level.landmark));
    }
    std::string placeFault;
    if (place) {
        placeFault = outOfSight(level, eyes, *place, nullptr);
        if (placeFault.empty()) return;
    }
    if (!landmark) {
        if (place)
            fail(level, "spawn.yaw", fmt::format("the mission's place at {} {} and no landmark is named", where(*place), placeFault));
        return;
    }
    // Aims a little below the landmark's top. The landmark is passed as the point's own piece,
    // because the ray ends inside it and would otherwise report it as hiding itself.
    const glm::vec3 top = landmark->position + glm::vec3(0.0f, landmark->size.y * 0.5f - kLandmarkSightDrop, 0.0f);
    const std::string fault = outOfSight(level, eyes, top, landmark);
    if (!fault.empty()) fail(level, "landmark", fmt::format("\"{}\" {} from the spawn", landmark->name, fault));
    if (place && engine::planeDistance(landmark->position, *place) >= engine::planeDistance(level.spawn, *place))
        fail(level, "landmark", fmt::format("\"{}\" is no nearer the mission's place than the spawn: not on the way to it", landmark->name));
}

}  // namespace

void checkSpawn(const LevelData& level) {
    const glm::vec3& at = level.spawn;
    // The smaller of the two margins to the sides: on ground 100 by 80 a spawn at x = 40, z = -35
    // has margins 10 and 5, so 5. It is negative off the ground, which fails as well.
    const float edge = std::min(level.groundSize.x * 0.5f - std::abs(at.x), level.groundSize.y * 0.5f - std::abs(at.z));
    if (edge < kSpawnEdgeClearance)
        fail(level, "spawn.position", fmt::format("is {:.1f} m from the ground's edge; at least {} m", edge, kSpawnEdgeClearance));
    for (std::size_t i = 0; i < level.deathVolumes.size(); ++i) {
        const float apart = planeDistanceToVolume(level.deathVolumes[i], at);
        if (apart < kSpawnEdgeClearance)
            fail(level, "spawn.position", fmt::format("is {:.1f} m from deathVolumes[{}]; at least {} m", apart, i, kSpawnEdgeClearance));
    }

    const glm::vec3 eyes = at + glm::vec3(0.0f, kPlayerStandHeight + kPlayerEyeHeight, 0.0f);
    // Three level rays from the eyes, the middle one first, so a wall straight ahead is named
    // before one to the side.
    for (const float off : {0.0f, -kSpawnViewSpread, kSpawnViewSpread}) {
        float hit = 0.0f;
        if (const Piece* wall = firstSolid(level, eyes, flatDirection(level.spawnYaw + off), kSpawnOpenView, hit))
            fail(level, "spawn.yaw", fmt::format("the first view meets \"{}\" {:.1f} m ahead ({} degrees off centre); at least {} m clear",
                                                 wall->name, hit, off, kSpawnOpenView));
    }
    // The tutorial's level begins with its lessons: its panels say where to
    // look and go, and its soldiers stay unaware until the lesson on aiming.
    if (!level.tutorial.empty()) return;

    const glm::vec3 objective = spawnObjective(level);
    glm::vec3 toObjective = objective - at;
    toObjective.y = 0.0f;
    if (glm::length(toObjective) > 0.0f) {
        const float off = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(toObjective), flatDirection(level.spawnYaw)), -1.0f, 1.0f)));
        if (off > kSpawnFacingDegrees)
            fail(level, "spawn.yaw", fmt::format("looks {:.0f} degrees away from the objective at {}; at most {}", off, where(objective),
                                                 kSpawnFacingDegrees));
    }

    checkWayInSight(level, eyes);

    // No enemy may be able to see the player from any place it can reach in the first
    // kSpawnUnseenSeconds. Range and cone come from a default-made NPCVision.
    const float range = NPCVision{}.detectionRange;
    const glm::vec3 body = at + glm::vec3(0.0f, kPlayerStandHeight, 0.0f);
    const float cone = NPCVision{}.FOV;
    for (std::size_t i = 0; i < level.enemies.size(); ++i) {
        const EnemySpec& e = level.enemies[i];
        for (const glm::vec3& feet : placesWithin(e, kSpawnUnseenSeconds)) {
            const glm::vec3 enemyEyes = feet + glm::vec3(0.0f, kEnemyCentreHeight + kEnemyEyeHeight, 0.0f);
            // The body, and the eyes above it: a head over a low wall is a head seen.
            for (const glm::vec3& seen : {body, eyes}) {
                const float apart = glm::distance(enemyEyes, seen);
                if (apart > range) continue;
                // Only a soldier standing still is excused by its facing; one that moves may have
                // turned any way, so for it range and cover alone decide. With a cone of 90
                // degrees, a spawn 45 degrees or more off its yaw is out of view.
                if (standsStill(e)) {  // it keeps facing as the file says until something alarms it
                    glm::vec3 toSpawn = seen - enemyEyes;
                    toSpawn.y = 0.0f;
                    if (glm::length(toSpawn) > 0.0f &&
                        glm::dot(glm::normalize(toSpawn), flatDirection(e.yaw)) <= std::cos(glm::radians(cone * 0.5f)))
                        continue;
                }
                // Something solid stands between them if the clear way is shorter than the
                // distance; this enemy place then does not see this point.
                if (clearDistance(level, enemyEyes, (seen - enemyEyes) / apart, apart) < apart) continue;
                fail(level, "spawn.position",
                     fmt::format("is in sight of enemies[{}] within the first {} s ({:.1f} m from {}); out of every enemy's sight",
                                 i, kSpawnUnseenSeconds, apart, where(feet)));
            }
        }
    }
}

// Order matters: later tests lean on earlier ones, and the first fault found is the one reported.
void checkLevel(const LevelData& level) {
    std::set<std::string> names;
    // A name is refused if it is reserved or if insert finds it already in the set, so the second
    // of two equal names is the one reported.
    for (std::size_t i = 0; i < level.geometry.size(); ++i)
        if (std::find(std::begin(kReservedNames), std::end(kReservedNames), level.geometry[i].name) != std::end(kReservedNames) ||
            !names.insert(level.geometry[i].name).second)
            fail(level, fmt::format("geometry[{}].name", i), fmt::format("\"{}\" is taken", level.geometry[i].name));

    if (level.killTarget > static_cast<int>(level.enemies.size()))
        fail(level, "killTarget", fmt::format("is {} but only {} enemies are placed", level.killTarget, level.enemies.size()));

    checkStanding(level, "spawn.position", level.spawn);
    checkStanding(level, "spawn (the kit's weapon beside it)", weaponSpot(level));

    for (std::size_t i = 0; i < level.enemies.size(); ++i) {
        const EnemySpec& e = level.enemies[i];
        const std::string field = fmt::format("enemies[{}]", i);
        checkStanding(level, field + ".position", e.position);
        for (std::size_t k = 0; k < e.patrol.size(); ++k)
            checkStanding(level, fmt::format("{}.patrol[{}]", field, k), e.patrol[k]);
        // Comparing only with earlier enemies takes each pair once and never an enemy with itself.
        // The distance counts height, so enemies on different floors may share a place seen from
        // above; pickups below are measured on the plane and may not.
        for (std::size_t j = 0; j < i; ++j) {
            const float apart = glm::distance(e.position, level.enemies[j].position);
            if (apart < kMinEnemySpacing)
                fail(level, field + ".position", fmt::format("is {:.2f} m from enemies[{}]; at least {} m apart", apart, j, kMinEnemySpacing));
        }
    }
    for (std::size_t i = 0; i < level.pickups.size(); ++i) {
        const glm::vec3& at = level.pickups[i].position;
        const std::string field = fmt::format("pickups[{}].position", i);
        checkStanding(level, field, at);
        auto tooClose = [&](const glm::vec3& other, const std::string& what) {
            const float apart = engine::planeDistance(at, other);
            if (apart < kPickupClearance)
                fail(level, field, fmt::format("is {:.2f} m from {}; at least {} m apart", apart, what, kPickupClearance));
        };
        tooClose(level.spawn, "the spawn");
        for (std::size_t j = 0; j < level.enemies.size(); ++j) tooClose(level.enemies[j].position, fmt::format("enemies[{}]", j));
        for (std::size_t j = 0; j < i; ++j) tooClose(level.pickups[j].position, fmt::format("pickups[{}]", j));
    }
    if (level.companion) checkStanding(level, "companion.position", level.companion->position);

    const MissionSpec& m = level.mission;
    // Targets and mission kind must agree both ways: Mission3 and Mission6 need at least one
    // target, the others must have none.
    const bool countsTargets = m.kind == Mission::Mission3 || m.kind == Mission::Mission6;
    const auto targets = std::count_if(level.enemies.begin(), level.enemies.end(), [](const EnemySpec& e) { return e.target; });
    if (countsTargets && targets == 0) fail(level, "enemies", "a kill mission needs soldiers marked \"target\"");
    if (!countsTargets && targets > 0) fail(level, "enemies", "only kill missions (Mission3, Mission6) have targets");
    if (m.car) checkStanding(level, "mission.car", *m.car);
    if (m.bombPlace) checkStanding(level, "mission.bombPlace", *m.bombPlace);
    // The goal is a volume, not a thing that stands, so only its centre has to be free of solids.
    if (m.goal && insideSolid(level, m.goal->centre)) fail(level, "mission.goal", "is inside solid geometry");

    if (!level.tutorial.empty()) {
        if (level.number != 1) fail(level, "tutorial", "only the first level carries the tutorial");
        std::set<std::string> steps;
        for (std::size_t i = 0; i < level.tutorial.size(); ++i)
            if (!steps.insert(level.tutorial[i].step).second)
                fail(level, fmt::format("tutorial[{}].step", i), fmt::format("\"{}\" comes twice", level.tutorial[i].step));
        // Repeated steps have already thrown, so the set's size is also the number of entries:
        // eight different steps fail as 8 of the 9.
        if (steps.size() != 9) fail(level, "tutorial", fmt::format("has {} of the 9 steps", steps.size()));
    }

    // Comes after the name test, on which the landmark lookup relies: with two pieces of one name
    // it would take the later one.
    checkSpawn(level);
}

}  // namespace content
