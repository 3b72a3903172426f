/*
 * Pushes rigid bodies away from a point, with a strength that falls off linearly with distance,
 * once for each body the world lists at start.
 */
#include "platform/physics/ExplosionPush.h"

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"

#include <glm/geometric.hpp>

namespace engine {

namespace {
constexpr float kCoincident = 1e-4f;  // metres
}

void addExplosionForce(Rigidbody& body, float force, const glm::vec3& centre, float radius, float upwards,
                       ForceMode mode) {
    const glm::vec3 at = body.node().position();
    const float distance = glm::distance(at, centre);
    if (radius <= 0.0f || distance > radius) return;
    glm::vec3 direction = at - (centre - glm::vec3(0.0f, upwards, 0.0f));
    direction = glm::length(direction) < kCoincident ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::normalize(direction);
    // The falloff uses the real centre, not the lowered one: force 10 and radius 10 give 6 at 4
    // metres.
    body.addForce(direction * force * (1.0f - distance / radius), mode);
}

void ExplosionPush::start() {
    const glm::vec3 centre = node().position();
    for (Rigidbody* body : world().findComponents<Rigidbody>()) addExplosionForce(*body, force, centre, radius, upwards);
}

}  // namespace engine
