#pragma once
// The rules a level must keep beyond what each field can say alone: enough
// enemies for its kill target, no two of them within kMinEnemySpacing, the
// spawn point standing on the ground and outside every death volume, every
// placed thing inside the ground and on a surface, unique piece names, and
// the content its mission needs. checkLevel throws LevelDataError for the
// first rule broken. (Reachability is the navigation mesh's to judge.)

#include "content/levels/LevelData.h"
#include "content/levels/LevelFile.h"

#include <glm/vec3.hpp>

namespace content {

inline constexpr float kMinEnemySpacing = 2.0f;  // metres between any two enemies
inline constexpr float kStandTolerance = 0.15f;  // metres a foot may float above or sink into its surface

void checkLevel(const LevelData& level);

// The top of the highest solid surface under `feet` (the ground or a box
// piece), no higher than kStandTolerance above it; ramps count along their
// slope. Returns false when there is nothing under it.
bool surfaceBelow(const LevelData& level, const glm::vec3& feet, float& height);

// Whether the point is inside a solid piece (not a fan, not a ramp's air).
bool insideSolid(const LevelData& level, const glm::vec3& point);

// Pieces that stop walkers and bullets: everything but fans.
bool isSolid(PieceKind kind);

}  // namespace content
