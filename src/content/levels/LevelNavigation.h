#pragma once
// What the navigation mesh of a level is made of: the ground, every solid
// piece, the mission's car and debris; death volumes are kept out.

#include "content/levels/LevelData.h"
#include "platform/navigation/NavMesh.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace content {

struct LevelNavInput {
    std::vector<engine::NavBox> solids;
    std::vector<engine::NavBox> keepOut;
};

LevelNavInput levelNavInput(const LevelData& level);

// Built from levelNavInput with the walkers' default size; throws
// LevelDataError naming the level's file when no mesh can be made.
std::unique_ptr<engine::NavMesh> buildLevelNavMesh(const LevelData& level);

// Where the build keeps the levels' meshes: $FPS_NAVMESH_DIR when set, else
// the build folder's navmesh/ (compiled in). A level's kept mesh is named
// after its file: level07.json's is level07.navmesh.
std::filesystem::path navMeshDirectory();
std::filesystem::path keptNavMeshPath(const std::filesystem::path& navMeshDir, const LevelData& level);

// The key its kept mesh must carry (engine::navMeshKey of levelNavInput with
// the walkers' default size).
std::uint64_t levelNavMeshKey(const LevelData& level);

// Builds the level's mesh and keeps it at `path`; false with `error` set when
// no mesh can be made or the file cannot be written.
bool bakeLevelNavMesh(const LevelData& level, const std::filesystem::path& path, std::string& error);

}  // namespace content
