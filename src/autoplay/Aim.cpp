/*
 * Does the angle arithmetic for aiming, without any state of its own. A direction becomes yaw and
 * pitch, the step toward the wanted angles is capped, and that step is converted to a drag in
 * pixels.
 */
#include "autoplay/Aim.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace autoplay {

namespace {

// Result lies in [-180, 180): 350 gives fmod(530, 360) = 170, so -10. fmod keeps its input's sign,
// hence the added turn.
float wrapDegrees(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

glm::vec2 offBy(ViewAngles now, ViewAngles wanted) {
    return {wrapDegrees(wanted.yaw - now.yaw), wanted.pitch - now.pitch};
}

}  // namespace

ViewAngles anglesOf(const glm::vec3& direction) {
    const float flat = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    return {glm::degrees(std::atan2(direction.x, -direction.z)), glm::degrees(std::atan2(direction.y, flat))};
}

glm::vec2 turnToward(ViewAngles now, ViewAngles wanted, float maxDegrees) {
    const glm::vec2 off = offBy(now, wanted);
    const float length = glm::length(off);
    if (length <= maxDegrees || length == 0.0f) return off;
    // Scales both axes alike to keep the direction: (30, 40) capped at 10 gives (6, 8).
    return off * (maxDegrees / length);
}

float aimError(ViewAngles now, ViewAngles wanted) { return glm::length(offBy(now, wanted)); }

glm::vec2 toPixels(glm::vec2 degrees, glm::vec2 degreesPerPixel) {
    const auto axis = [](float d, float perPixel) { return perPixel != 0.0f ? d / perPixel : 0.0f; };
    return {axis(degrees.x, degreesPerPixel.x), axis(degrees.y, degreesPerPixel.y)};
}

float shotDrop(float distance) {
    const float seconds = distance / kShotSpeed;
    return 0.5f * kShotGravity * seconds * seconds;
}

// Closer than the half width, the angle stays at 45 degrees.
float onBodyDegrees(float distance) {
    return glm::degrees(std::atan2(kBodyHalfWidth, std::max(distance, kBodyHalfWidth)));
}

}  // namespace autoplay
