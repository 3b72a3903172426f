#pragma once
// Objective: where the level's mission wants the player, as the player
// sees it: the goal's green square, the car, the bomb's yellow placing
// square, and once the bomb stands there a spot well clear of the blast,
// picked for a short way there and cover from where enemies were last
// seen. Kill missions have no place: the enemies are the objective.

#include "content/levels/LevelData.h"

#include <glm/vec3.hpp>

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace engine {
class NavMesh;
class World;
}  // namespace engine

namespace autoplay {

// Metres from the bomb the bot runs to: past the blast's safe distance with room to spare.
inline constexpr float kFleeDistance = MissionAI::kBlastSafeDistance + 6.0f;
inline constexpr float kThreatRange = 70.0f;   // metres: an enemy farther off is no danger to a spot
inline constexpr float kExposureCost = 25.0f;  // metres of running worth one enemy less in sight

class Objective {
public:
    explicit Objective(const content::LevelData& level) : level_(level) {}

    // The place, feet on the level, or none for a kill mission.
    // `threats`: where enemies were seen lately, level x, z.
    std::optional<glm::vec3> place(engine::World& world, const engine::NavMesh* mesh, const glm::vec3& feet,
                                   const std::vector<glm::vec2>& threats);
    bool bombPlanted() const { return fleeTo_.has_value(); }

private:
    glm::vec3 fleeSpot(engine::World& world, const engine::NavMesh* mesh, const glm::vec3& feet,
                       const glm::vec3& bomb, const std::vector<glm::vec2>& threats) const;

    const content::LevelData& level_;
    std::optional<glm::vec3> fleeTo_;
};

}  // namespace autoplay
