#pragma once
// Movement shared by the kit's enemies: turning about the vertical axis and
// walking on the level plane. Enemies stay at the height they were put.

#include <glm/vec3.hpp>

namespace engine {

class SceneNode;

// Turns the node's yaw towards `target` by at most degreesPerSecond * seconds.
// Returns the yaw still to go, degrees 0..180.
float turnTowards(SceneNode& node, const glm::vec3& target, float degreesPerSecond, float seconds);

// Walks the node towards `target` at `speed` m/s, stopping `stopDistance`
// short of it (on the plane). Returns the distance left on the plane.
float walkTowards(SceneNode& node, const glm::vec3& target, float speed, float seconds, float stopDistance);

// Distance on the level plane.
float planeDistance(const glm::vec3& a, const glm::vec3& b);

}  // namespace engine
