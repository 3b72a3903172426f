#include "platform/audio/Placement.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float distanceGain(float distance, Reach reach) {
    if (distance <= reach.full) return 1.0f;
    if (distance >= reach.silent) return 0.0f;
    return reach.full / distance * (reach.silent - distance) / (reach.silent - reach.full);
}

}  // namespace

StereoGains placeGains(const Listener& listener, glm::vec3 source, Reach reach) {
    const glm::vec3 to = source - listener.position;
    const float gain = distanceGain(glm::length(to), reach);
    // Bearing on the ground plane: the listener's pitch does not swing the sound.
    glm::vec3 ahead{listener.forward.x, 0.0f, listener.forward.z};
    const glm::vec3 flat{to.x, 0.0f, to.z};
    if (glm::length(ahead) < 1e-6f || glm::length(flat) < 1e-6f) return {gain, gain};
    ahead = glm::normalize(ahead);
    const glm::vec3 right{-ahead.z, 0.0f, ahead.x};
    const glm::vec3 dir = glm::normalize(flat);
    const float side = glm::dot(dir, right);  // -1 left .. 1 right
    const float front = glm::dot(dir, ahead);
    const float shadow = front >= 0.0f ? 1.0f : 1.0f + (kBehindGain - 1.0f) * -front;
    // Equal power across the field, scaled so the centre is at full gain.
    const float angle = (side + 1.0f) * glm::quarter_pi<float>();
    const float l = std::min(1.0f, glm::root_two<float>() * std::cos(angle));
    const float r = std::min(1.0f, glm::root_two<float>() * std::sin(angle));
    return {gain * shadow * l, gain * shadow * r};
}

}  // namespace engine
