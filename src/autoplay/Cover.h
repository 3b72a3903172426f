#pragma once
// Cover: where a player standing would be out of an enemy's line of fire.
// Lines run from a standing player's eyes to an enemy's chest through the
// physics world; enemies' own bodies do not block them. Positions are feet,
// metres.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace engine {
class NavMesh;
class World;
}  // namespace engine

namespace autoplay {

inline constexpr float kStandingEyes = 1.6f;  // metres from the feet to a standing player's eyes
inline constexpr float kEnemyChest = 0.9f;    // metres from an enemy's feet to its chest
inline constexpr float kCoverSearch = 6.0f;   // metres round the player a spot in cover is looked for

// Whether someone standing at `spot` and an enemy standing at `enemy` (both feet) could see each other.
bool inLineOfFire(engine::World& world, const glm::vec3& spot, const glm::vec3& enemy);

// How many of the enemies (feet on the level plane, x and z) within `range` have `spot` in their line of fire.
int exposure(engine::World& world, const glm::vec3& spot, const std::vector<glm::vec2>& enemies, float range);

// The nearest walkable spot within kCoverSearch of `feet`, reached by the
// mesh, out of `enemy`'s line of fire; none when there is no such spot.
std::optional<glm::vec3> coverFrom(engine::World& world, const engine::NavMesh& mesh, const glm::vec3& feet,
                                   const glm::vec3& enemy);

}  // namespace autoplay
