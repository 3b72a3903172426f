#pragma once
// Rotation helpers in the engine's conventions. Angles are degrees.
//
// Euler angles (x, y, z) turn about z first, then x, then y, all about the
// parent's fixed axes: the quaternion is qy * qx * qz.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

glm::quat eulerDegrees(const glm::vec3& degrees);

// Spherical interpolation from a to b along the shorter arc; t is clamped to 0..1.
glm::quat slerpClamped(const glm::quat& a, const glm::quat& b, float t);

// The unsigned angle between two directions, 0..180; 0 when either is zero.
float angleDegrees(const glm::vec3& a, const glm::vec3& b);

// The angle of a rotation, 0..180 (how far it is from the identity).
float rotationAngleDegrees(const glm::quat& q);

}  // namespace engine
