#pragma once
// Tour: exploring the level for enemies not yet seen. Walkable spots on a
// grid over the level's ground, kept when the navigation mesh leads to them
// from the start, are visited nearest first; once all are visited the tour
// starts over. Positions are feet, metres.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace engine {
class NavMesh;
}

namespace autoplay {

inline constexpr float kTourSpacing = 8.0f;  // metres between the grid's spots
inline constexpr float kTourVisited = 2.5f;  // metres from a spot that count as having been there
inline constexpr float kTourEdge = 2.0f;     // metres kept from the ground's edge

class Tour {
public:
    // Spots over a ground of `groundSize` (x, z, centred on the origin)
    // that the mesh reaches from `start`.
    void plan(const engine::NavMesh& mesh, glm::vec2 groundSize, const glm::vec3& start);

    // The spot to head for from `feet`: the one in hand until it is reached,
    // then the nearest not yet visited.
    std::optional<glm::vec3> next(const glm::vec3& feet);
    // Gives up the spot in hand (it could not be reached) as if visited.
    void skip();

    const std::vector<glm::vec3>& spots() const { return spots_; }
    bool planned() const { return planned_; }

private:
    void pickFrom(const glm::vec3& feet);

    std::vector<glm::vec3> spots_;
    std::vector<bool> visited_;
    std::optional<std::size_t> current_;
    bool planned_ = false;
};

}  // namespace autoplay
