#include "platform/math/Rotation.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

glm::quat eulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
    return qy * qx * qz;
}

glm::quat slerpClamped(const glm::quat& a, const glm::quat& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The shorter arc: q and -q are the same rotation.
    const glm::quat to = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::slerp(a, to, t));
}

float angleDegrees(const glm::vec3& a, const glm::vec3& b) {
    // In double: a direction placed exactly on a cone's edge must not read a hair inside it.
    const glm::dvec3 da(a);
    const glm::dvec3 db(b);
    const double la = glm::length(da);
    const double lb = glm::length(db);
    if (la <= 0.0 || lb <= 0.0) return 0.0f;
    const double c = std::clamp(glm::dot(da, db) / (la * lb), -1.0, 1.0);
    return static_cast<float>(glm::degrees(std::acos(c)));
}

float rotationAngleDegrees(const glm::quat& q) {
    // atan2 keeps small angles that acos(w) would round to 0.
    const float s = glm::length(glm::vec3(q.x, q.y, q.z));
    return glm::degrees(2.0f * std::atan2(s, std::abs(q.w)));
}

}  // namespace engine
