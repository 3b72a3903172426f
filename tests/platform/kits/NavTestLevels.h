#pragma once
// Small hand-made levels for the walking tests: a 40 x 40 m floor whose top
// is y = 0, the boxes a test puts on it, and a navigation mesh built from
// them as the active level's.

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/Collider.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace nav_testing {

inline constexpr float kCentre = 0.9f;  // metres from a body's feet to its node

inline engine::NavBox box(glm::vec3 centre, glm::vec3 size) { return {centre, size, glm::quat(1, 0, 0, 0)}; }

// Whether `point` lies inside the box (rotation included).
inline bool inside(const glm::vec3& point, const engine::NavBox& b) {
    const glm::vec3 local = glm::inverse(b.rotation) * (point - b.centre);
    const glm::vec3 d = glm::abs(local) - b.size * 0.5f;
    return d.x < 0.0f && d.y < 0.0f && d.z < 0.0f;
}

// The surface under the active level's mesh, built now.
inline engine::NavMeshSurface& buildLevel(engine::World& world, std::vector<engine::NavBox> solids,
                                          std::vector<engine::NavBox> keepOut = {}) {
    engine::SceneNode& root = world.createNode("Level");
    root.setActive(false);
    auto& surface = root.addComponent<engine::NavMeshSurface>();
    solids.push_back(box({0.0f, -0.1f, 0.0f}, {40.0f, 0.2f, 40.0f}));
    surface.solids = std::move(solids);
    surface.keepOut = std::move(keepOut);
    root.setActive(true);
    return surface;
}

// The same boxes as solid colliders (the floor among them), as a built level has.
inline void solidBoxes(engine::World& world, std::vector<engine::NavBox> boxes) {
    boxes.push_back(box({0.0f, -0.1f, 0.0f}, {40.0f, 0.2f, 40.0f}));
    for (const engine::NavBox& b : boxes) {
        engine::SceneNode& n = world.createNode("Solid");
        n.setPosition(b.centre);
        n.setRotation(b.rotation);
        n.addComponent<engine::BoxCollider>().setSize(b.size);
    }
}

// A 6 x 6 m block whose roof is 3 m up (x 5..11), and a plank rising at 20
// degrees from the floor to the roof's -x edge.
struct RoofAndRamp {
    static constexpr float kRoof = 3.0f;
    static constexpr float kSlopeDegrees = 20.0f;
    engine::NavBox roof = box({8.0f, 1.5f, 0.0f}, {6.0f, 3.0f, 6.0f});
    engine::NavBox ramp;
    float rampFoot = 0.0f;  // x where the ramp leaves the floor

    RoofAndRamp() {
        const float slope = glm::radians(kSlopeDegrees);
        const float run = kRoof / std::tan(slope);
        ramp = box({5.0f - run * 0.5f, kRoof * 0.5f - 0.15f / std::cos(slope), 0.0f}, {kRoof / std::sin(slope), 0.3f, 3.0f});
        ramp.rotation = glm::angleAxis(slope, glm::vec3(0.0f, 0.0f, 1.0f));
        rampFoot = 5.0f - run;
    }
    // The walkable height at x along the ramp's line (z = 0).
    float surfaceAt(float x) const {
        if (x <= rampFoot) return 0.0f;
        if (x >= 5.0f) return kRoof;
        return (x - rampFoot) * std::tan(glm::radians(kSlopeDegrees));
    }
};

}  // namespace nav_testing
