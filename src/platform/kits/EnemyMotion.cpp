#include "platform/kits/EnemyMotion.h"

#include "platform/core/SceneNode.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kFacing = 0.01f;  // degrees
const float kFacingTangent = std::tan(glm::radians(kFacing));

glm::vec3 flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

// Yaw in degrees of a plane direction, measured like the node's forward (-Z at 0).
float yawOf(const glm::vec3& d) { return glm::degrees(std::atan2(-d.x, -d.z)); }
}  // namespace

float planeDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(flat(b - a)); }

float turnTowards(SceneNode& node, const glm::vec3& target, float degreesPerSecond, float seconds) {
    const glm::vec3 to = flat(target - node.position());
    if (glm::length(to) <= 0.0f) return 0.0f;
    const glm::vec3 ahead = flat(node.forward());
    // Most frames an enemy already faces what it looks at: tell that without
    // an arc tangent (below kFacing the angle is its tangent).
    const float along = glm::dot(ahead, to);
    const float across = std::abs(ahead.z * to.x - ahead.x * to.z);
    if (along > 0.0f && across < kFacingTangent * along) return glm::degrees(across / along);
    const float current = yawOf(ahead);
    const float delta = std::remainder(yawOf(to) - current, 360.0f);
    // Already facing it: leave the transform alone (a set marks the node moved for the physics).
    if (std::abs(delta) < kFacing) return std::abs(delta);
    const float step = std::max(degreesPerSecond * seconds, 0.0f);
    const float turn = std::clamp(delta, -step, step);
    node.setRotation(glm::angleAxis(glm::radians(current + turn), kUp));
    return std::abs(delta - turn);
}

float walkTowards(SceneNode& node, const glm::vec3& target, float speed, float seconds, float stopDistance) {
    const glm::vec3 at = node.position();
    const glm::vec3 to = flat(target - at);
    const float distance = glm::length(to);
    const float travel = std::min(std::max(distance - stopDistance, 0.0f), speed * seconds);
    if (travel <= 0.0f) return distance;
    node.setPosition(at + to / distance * travel);
    return distance - travel;
}

}  // namespace engine
