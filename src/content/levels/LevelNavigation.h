#pragma once
// What the navigation mesh of a level is made of: the ground, every solid
// piece, the mission's car and debris; death volumes are kept out.

#include "content/levels/LevelData.h"
#include "platform/navigation/NavMesh.h"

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

}  // namespace content
