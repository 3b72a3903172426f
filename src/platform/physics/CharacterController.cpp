#include "platform/physics/CharacterController.h"

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>

namespace engine {

namespace {
// Enough for a corner (two walls) plus the floor; more only jitters.
constexpr int kMaxSlides = 4;
constexpr float kNegligible = 1e-5f;  // metres
}  // namespace

MoveContact CharacterController::move(const glm::vec3& displacement) {
    MoveContact contact;
    SceneNode& n = node();
    if (!inPhysicsWorld()) {
        n.setPosition(n.position() + displacement);
        grounded_ = false;
        return contact;
    }
    PhysicsWorld& physics = world().physics();
    const float groundCos = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
    glm::vec3 position = n.position();
    glm::vec3 remaining = displacement;
    for (int i = 0; i < kMaxSlides; ++i) {
        const float length = glm::length(remaining);
        if (length < kNegligible) break;
        PhysicsWorld::SweepHit hit;
        if (!physics.sweep(*this, position, remaining, hit)) {
            position += remaining;
            break;
        }
        const glm::vec3 direction = remaining / length;
        // Stop skinWidth short of the surface, measured along its normal.
        const float approach = std::max(-glm::dot(direction, hit.normal), kNegligible);
        const float travel = std::clamp(hit.distance - skinWidth / approach, 0.0f, length);
        position += direction * travel;
        if (hit.normal.y >= groundCos) {
            contact.below = true;
        } else if (hit.normal.y <= -groundCos) {
            contact.above = true;
        } else {
            contact.sides = true;
        }
        // Slide: what is left of the move, less the part into the surface.
        remaining = direction * (length - travel);
        remaining -= hit.normal * glm::dot(remaining, hit.normal);
    }
    n.setPosition(position);
    // Resting within its skin of the floor, a walker's small fall finds nothing to hit.
    if (!contact.below && displacement.y <= 0.0f) {
        PhysicsWorld::SweepHit below;
        const glm::vec3 probe{0.0f, -(skinWidth + groundProbe), 0.0f};
        if (physics.sweep(*this, position, probe, below) && below.normal.y >= groundCos) contact.below = true;
    }
    grounded_ = contact.below;
    return contact;
}

}  // namespace engine
