#pragma once
// Perception: what the bot knows of the enemies, and no more than a person
// at the screen would: what the view shows, and what it remembers of it.
//
// Sight: an enemy (a live node tagged as flesh) counts as seen only when a
// point of its body lies inside the camera's view (its field of view, the
// screen's aspect, its far clip) and a ray from the eyes reaches that point
// with nothing solid before the enemy's own collider. The minimap's dots
// are not read: they show enemies through walls.
// Memory: where each enemy was last seen, and when.

#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace autoplay {

// Points of an enemy's body the eyes look for, above its node (its chest).
inline constexpr float kChestLift = 0.0f;  // metres
inline constexpr float kHeadLift = 0.6f;
inline constexpr float kSideReach = 0.3f;  // metres either side of the chest, across the line of sight

struct Sighting {
    engine::Ref<engine::SceneNode> enemy;
    glm::vec3 aimPoint{0.0f};  // the body point the ray reached, world metres
    float distance = 0.0f;     // metres from the eyes
    bool target = false;       // wears the kill missions' mark
};

struct ViewSettings {
    float aspect = 16.0f / 9.0f;  // the reference screen's width over height
    // Degrees; none: the camera's own. A person looking down the sights still
    // takes in what moves round the scope; the bot keeps its hip view for it.
    std::optional<float> fieldOfView;
};

// Every enemy seen from `eyes` through `camera` this moment, nearest first.
std::vector<Sighting> lookAround(engine::World& world, const engine::SceneNode& eyes, const engine::Camera& camera,
                                 const ViewSettings& view = {});

// Whether the point lies inside the camera's view from `eyes` (no ray cast).
bool insideView(const engine::SceneNode& eyes, const engine::Camera& camera, const glm::vec3& point,
                const ViewSettings& view = {});

inline constexpr double kMemoryKeptSeconds = 60.0;  // a sighting older than this is forgotten

struct Remembered {
    engine::Ref<engine::SceneNode> enemy;
    glm::vec3 where{0.0f};  // the enemy's node, world metres
    double when = 0.0;  // scaled seconds
    bool target = false;  // wears the kill missions' mark
};

class Memory {
public:
    void saw(const std::vector<Sighting>& sightings, double now);
    // The most recent spot not older than `maxAge`, among enemies still standing.
    const Remembered* latest(double now, double maxAge) const;
    // Forgets a spot reached and found empty.
    void forget(const engine::SceneNode* enemy);
    // Forgets the enemies seen lying dead from `eyes`.
    void forgetFallen(engine::World& world, const engine::SceneNode& eyes, const engine::Camera& camera,
                      const ViewSettings& view = {});
    // Every spot not older than `maxAge`; only the marked targets' with `targetsOnly`.
    std::vector<glm::vec3> spots(double now, double maxAge, bool targetsOnly = false) const;

private:
    std::vector<Remembered> spots_;
};

}  // namespace autoplay
