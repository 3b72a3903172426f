#pragma once
// Route: the way to a place over the level's navigation mesh, walked corner
// by corner with the movement stick.
//
// Positions are feet on the walkable surface, metres. The route is planned
// again by its owner when the destination moves or the walker is stuck.

#include "platform/kits/EnemyMotion.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace engine {
class NavMesh;
}

namespace autoplay {

// Metres on the level plane: near enough to a corner to turn for the next.
// Small, so the turn does not cut the corner into what the mesh keeps clear.
inline constexpr float kCornerReached = 0.3f;
// Metres from the body's centre to the edge of a place that ends the level
// that a step never comes nearer than: the body's radius and a margin.
inline constexpr float kHazardClearance = 0.8f;

class Route {
public:
    // From `feet` to `to`. False when `to` cannot be reached; the route then
    // leads as near as it can. With no mesh, straight there.
    bool plan(const engine::NavMesh* mesh, const glm::vec3& feet, const glm::vec3& to);
    // Drops the corners reached; the one to head for, none once at the end.
    std::optional<glm::vec3> next(const glm::vec3& feet);
    bool empty() const { return at_ >= corners_.size(); }
    // Where it ends: the wanted place or the nearest to it the mesh allows.
    glm::vec3 end() const { return corners_.empty() ? glm::vec3(0.0f) : corners_.back(); }
    glm::vec3 wanted() const { return wanted_; }
    void clear();

private:
    std::vector<glm::vec3> corners_;
    std::size_t at_ = 0;
    glm::vec3 wanted_{0.0f};
};

// The stick push, full length, that walks a body facing `forward` from
// `from` toward `to` on the level plane: x to the body's right, y ahead.
glm::vec2 stickToward(const glm::vec3& forward, const glm::vec3& from, const glm::vec3& to);

// A box on the level plane (x, z) that ends the level when the body enters it.
struct Hazard {
    glm::vec2 centre{0.0f};
    glm::vec2 half{0.0f};
};

// The walking direction `way` (unit, level x and z) from `feet`, with the part
// that would bring the body within kHazardClearance of a hazard taken out,
// so it slides along the edge instead of stepping over it.
glm::vec2 keepClear(const glm::vec2& way, const glm::vec3& feet, const std::vector<Hazard>& hazards);

// The stick push for a walking direction on the level plane, for a body facing `forward`.
glm::vec2 stickFor(const glm::vec3& forward, const glm::vec2& way);

}  // namespace autoplay
