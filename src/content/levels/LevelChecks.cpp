#include "content/levels/LevelChecks.h"

#include "platform/kits/EnemyMotion.h"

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
    const glm::quat turn = glm::angleAxis(glm::radians(p.yaw), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(p.slope), glm::vec3(1, 0, 0));
    return glm::inverse(turn) * (point - p.position);
}

bool insidePiece(const Piece& p, const glm::vec3& point, float margin = 0.0f) {
    const glm::vec3 l = local(p, point);
    const glm::vec3 half = p.size * 0.5f + margin;
    return std::abs(l.x) <= half.x && std::abs(l.y) <= half.y && std::abs(l.z) <= half.z;
}

// Top of the piece straight above/below the (x, z) of the point, if the point is over it.
bool topOver(const Piece& p, const glm::vec3& point, float& top) {
    // Cast down the piece's local up: the top face is y = +half in its axes.
    const glm::quat yaw = glm::angleAxis(glm::radians(p.yaw), glm::vec3(0, 1, 0));
    const glm::vec3 flat = glm::inverse(yaw) * (point - p.position);
    const float half = p.size.y * 0.5f;
    const float t = std::tan(glm::radians(p.slope));
    const float c = std::cos(glm::radians(p.slope));
    // Tilted about x rising towards -z: top height at flat.z is half / cos - z * tan.
    const float halfLengthFlat = p.size.z * 0.5f * c;
    if (std::abs(flat.x) > p.size.x * 0.5f || std::abs(flat.z) > halfLengthFlat) return false;
    top = p.position.y + half / c - flat.z * t;
    return true;
}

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
    if (std::abs(feet.x) > level.groundSize.x * 0.5f || std::abs(feet.z) > level.groundSize.y * 0.5f)
        return fmt::format("{} is off the ground", where(feet));
    float surface = 0.0f;
    if (!surfaceBelow(level, feet, surface) || std::abs(surface - feet.y) > kStandTolerance)
        return fmt::format("{} does not stand on a surface (the one below is at {})", where(feet), surface);
    if (insideSolid(level, feet + glm::vec3(0.0f, kBodyCentre, 0.0f)))
        return fmt::format("{} is inside solid geometry", where(feet));
    for (std::size_t i = 0; i < level.deathVolumes.size(); ++i)
        if (insideVolume(level.deathVolumes[i], feet)) return fmt::format("is inside deathVolumes[{}]", i);
    return {};
}

void checkStanding(const LevelData& level, const std::string& field, const glm::vec3& feet) {
    const std::string fault = standingFault(level, feet);
    if (!fault.empty()) fail(level, field, fault);
}

// Names the level builder gives its own nodes under the level root.
constexpr std::string_view kReservedNames[] = {"Ground", "Enemies", "Pickups", "DeathVolumes", "Mission",
                                                "Companion", "Tutorial", "Tally"};

}  // namespace

bool isSolid(PieceKind kind) { return kind != PieceKind::Fan; }

glm::vec3 weaponSpot(const LevelData& level) {
    const glm::quat turn = glm::angleAxis(glm::radians(level.spawnYaw), glm::vec3(0, 1, 0));
    auto onSurface = [&](const glm::vec3& offset) {
        glm::vec3 at = level.spawn + turn * offset;
        float surface = at.y;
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

void checkLevel(const LevelData& level) {
    std::set<std::string> names;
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
    const bool countsTargets = m.kind == Mission::Mission3 || m.kind == Mission::Mission6;
    const auto targets = std::count_if(level.enemies.begin(), level.enemies.end(), [](const EnemySpec& e) { return e.target; });
    if (countsTargets && targets == 0) fail(level, "enemies", "a kill mission needs soldiers marked \"target\"");
    if (!countsTargets && targets > 0) fail(level, "enemies", "only kill missions (Mission3, Mission6) have targets");
    if (m.car) checkStanding(level, "mission.car", *m.car);
    if (m.bombPlace) checkStanding(level, "mission.bombPlace", *m.bombPlace);
    if (m.goal && insideSolid(level, m.goal->centre)) fail(level, "mission.goal", "is inside solid geometry");

    if (!level.tutorial.empty()) {
        if (level.number != 1) fail(level, "tutorial", "only the first level carries the tutorial");
        std::set<std::string> steps;
        for (std::size_t i = 0; i < level.tutorial.size(); ++i)
            if (!steps.insert(level.tutorial[i].step).second)
                fail(level, fmt::format("tutorial[{}].step", i), fmt::format("\"{}\" comes twice", level.tutorial[i].step));
        if (steps.size() != 9) fail(level, "tutorial", fmt::format("has {} of the 9 steps", steps.size()));
    }
}

}  // namespace content
