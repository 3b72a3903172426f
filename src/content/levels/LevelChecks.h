#pragma once
// The rules a level must keep beyond what each field can say alone: enough
// enemies for its kill target, no two of them within kMinEnemySpacing, the
// spawn point standing on the ground and outside every death volume, every
// placed thing inside the ground and on a surface, pickups clear of the
// spawn, the enemies and each other, room beside the spawn for the kit's
// weapon, unique piece names, and the content its mission needs. checkLevel
// throws LevelDataError for the first rule broken. (Reachability is the
// navigation mesh's to judge.)

#include "content/levels/LevelData.h"
#include "content/levels/LevelFile.h"

#include <glm/vec3.hpp>

namespace content {

inline constexpr float kMinEnemySpacing = 2.0f;  // metres between any two enemies
inline constexpr float kStandTolerance = 0.15f;  // metres a foot may float above or sink into its surface
// Metres from a pickup to the spawn, an enemy or another pickup: no body
// starts inside one, and each can be looked at on its own.
inline constexpr float kPickupClearance = 1.0f;
// Where the kit's weapon may lie, in the spawn's own axes (x right, -z
// ahead), best first: ahead and to the left, far enough to lie in the first
// view, off the straight line ahead and clear of the gun in hand (drawn on
// the right); then to the right, then nearer, then beside.
inline constexpr glm::vec3 kWeaponBesideSpawn[] = {{-1.2f, 0.0f, -5.0f}, {1.2f, 0.0f, -5.0f}, {-1.5f, 0.0f, -3.0f},
                                                   {1.5f, 0.0f, -3.0f},  {-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}};

void checkLevel(const LevelData& level);

// The feet of the kit's weapon pickup on this level: the first of
// kWeaponBesideSpawn, turned by the spawn's yaw, that stands on a surface
// clear of solids, death volumes, enemies and pickups (the first one when
// none does, for checkLevel to report).
glm::vec3 weaponSpot(const LevelData& level);

// The top of the highest solid surface under `feet` (the ground or a box
// piece), no higher than kStandTolerance above it; ramps count along their
// slope. Returns false when there is nothing under it.
bool surfaceBelow(const LevelData& level, const glm::vec3& feet, float& height);

// Whether the point is inside a solid piece (not a fan, not a ramp's air).
bool insideSolid(const LevelData& level, const glm::vec3& point);

// Pieces that stop walkers and bullets: everything but fans.
bool isSolid(PieceKind kind);

}  // namespace content
