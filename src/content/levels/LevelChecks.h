#pragma once
// The rules a level must keep beyond what each field can say alone: enough
// enemies for its kill target, no two of them within kMinEnemySpacing, the
// spawn point standing on the ground and outside every death volume, every
// placed thing inside the ground and on a surface, pickups clear of the
// spawn, the enemies and each other, room beside the spawn for the kit's
// weapon, unique piece names, the content its mission needs, and a fair
// start (below). checkLevel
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

// A fair start: the player does not begin by falling off, staring at a wall
// or being shot at.
// Metres from the spawn to every edge of the ground and every death volume.
inline constexpr float kSpawnEdgeClearance = 10.0f;
// Metres of clear view the first look has, straight ahead and kSpawnViewSpread
// degrees to either side of it.
inline constexpr float kSpawnOpenView = 10.0f;
inline constexpr float kSpawnViewSpread = 15.0f;
// Degrees the first look may be off the way to the objective: the mission's
// place, or the nearest mission target or enemy where it has none.
inline constexpr float kSpawnFacingDegrees = 45.0f;
// Seconds after the start during which no enemy can see the spawn, wherever
// it can walk in that time along its patrol (or wander), looking any way as
// it turns on its walk; a soldier without a patrol stands and sees only
// within its view cone about the facing the file gives it.
// The tutorial's level keeps only the edge and the clear view: its panels
// direct the first look, and its soldiers stay unaware until the tutorial
// reaches aiming.
inline constexpr float kSpawnUnseenSeconds = 3.0f;
// The way is shown from the start: the mission's place (the goal, the car,
// the bomb's point), or else the level's landmark on the way to it, lies in
// the first view (within kSpawnFacingDegrees of it, nothing solid between,
// no farther than the level's view reaches).
// Metres above the place's floor that the eyes look for (a marker's middle, a car's roof).
inline constexpr float kPlaceSightLift = 1.0f;
// Metres below a landmark's top that must be in sight: its top itself, not a sliver of its corner.
inline constexpr float kLandmarkSightDrop = 0.5f;

void checkLevel(const LevelData& level);

// The fair-start rules alone (checkLevel runs them too).
void checkSpawn(const LevelData& level);

// Where the first look should point: see kSpawnFacingDegrees.
glm::vec3 spawnObjective(const LevelData& level);

// Metres along the ray (dir of unit length) to the first solid piece, or
// `reach` when there is none that near.
float clearDistance(const LevelData& level, const glm::vec3& from, const glm::vec3& dir, float reach);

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
