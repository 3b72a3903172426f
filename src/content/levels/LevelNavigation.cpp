/*
 * Gathers a level's ground, solid pieces, debris, car and death volumes as boxes, then builds the
 * navigation mesh from them, bakes it to a file, or computes the key that file must carry. All
 * three start from levelNavInput and default NavSettings, so a kept mesh and the key expected for
 * it agree as long as both stay that way.
 */
#include "content/levels/LevelNavigation.h"

#include "content/levels/LevelChecks.h"
#include "content/levels/LevelFile.h"

#include "platform/navigation/KeptNavMesh.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdlib>

namespace content {

namespace {
constexpr float kGroundThickness = 0.2f;  // metres, under y = 0

engine::NavBox pieceBox(const Piece& p) {
    // The right-hand turn acts first: the slope tilts the box about its own x axis, then the yaw
    // swings the tilted box round. In the other order a turned ramp would tilt about the level's x
    // axis.
    const glm::quat turn = glm::angleAxis(glm::radians(p.yaw), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(p.slope), glm::vec3(1, 0, 0));
    return {p.position, p.size, turn};
}
}  // namespace

LevelNavInput levelNavInput(const LevelData& level) {
    LevelNavInput in;
    // Centred half its thickness down, at -0.1, so that its top is at y = 0.
    in.solids.push_back({glm::vec3(0.0f, -kGroundThickness * 0.5f, 0.0f),
                         glm::vec3(level.groundSize.x, kGroundThickness, level.groundSize.y), glm::quat(1, 0, 0, 0)});
    for (const Piece& p : level.geometry)
        if (isSolid(p.kind)) in.solids.push_back(pieceBox(p));
    // Debris counts as solid whatever its kind, without the isSolid test that geometry gets.
    for (const Piece& p : level.mission.debris) in.solids.push_back(pieceBox(p));
    if (level.mission.car)
        in.solids.push_back({*level.mission.car + glm::vec3(0.0f, kCarSize.y * 0.5f, 0.0f), kCarSize, glm::quat(1, 0, 0, 0)});
    for (const Volume& v : level.deathVolumes) in.keepOut.push_back({v.centre, v.size, glm::quat(1, 0, 0, 0)});
    return in;
}

std::unique_ptr<engine::NavMesh> buildLevelNavMesh(const LevelData& level) {
    const LevelNavInput in = levelNavInput(level);
    std::string error;
    auto mesh = engine::NavMesh::build(in.solids, in.keepOut, engine::NavSettings{}, error);
    if (!mesh) throw LevelDataError(level.file, "geometry", "gives no navigation mesh: " + error);
    return mesh;
}

std::filesystem::path navMeshDirectory() {
    if (const char* dir = std::getenv("FPS_NAVMESH_DIR"); dir && *dir) return dir;
    return FPS_NAVMESH_DIR;
}

std::filesystem::path keptNavMeshPath(const std::filesystem::path& navMeshDir, const LevelData& level) {
    return navMeshDir / std::filesystem::path(level.file).filename().replace_extension(".navmesh");
}

std::uint64_t levelNavMeshKey(const LevelData& level) {
    const LevelNavInput in = levelNavInput(level);
    return engine::navMeshKey(in.solids, in.keepOut, engine::NavSettings{});
}

bool bakeLevelNavMesh(const LevelData& level, const std::filesystem::path& path, std::string& error) {
    const LevelNavInput in = levelNavInput(level);
    const engine::NavSettings settings;
    const std::vector<std::uint8_t> tile = engine::NavMesh::buildTileData(in.solids, in.keepOut, settings, error);
    if (tile.empty()) return false;
    return engine::writeKeptNavMesh(path, engine::navMeshKey(in.solids, in.keepOut, settings), tile, error);
}

}  // namespace content
