#include "level/HitMarks.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// A heartbeat's pace; at the bottom of a beat the edges still show this share.
constexpr double kPulseSeconds = 0.9;
constexpr float kPulseFloor = 0.45f;
// Just under the line the edges are faint; near death, full.
constexpr float kFaintest = 0.35f;
}  // namespace

void HitMarks::hit(double now) { hitUntil_ = std::max(hitUntil_, now + kHitSeconds); }

void HitMarks::kill(double now) {
    killUntil_ = now + kKillSeconds;
    confirmUntil_ = now + kConfirmSeconds;
}

void HitMarks::hurt(double now, const glm::vec3& from) {
    hurtAt_ = now;
    hurtFrom_ = from;
}

HitMark HitMarks::mark(double now) const {
    if (now < killUntil_) return HitMark::Kill;
    if (now < hitUntil_) return HitMark::Hit;
    return HitMark::None;
}

float HitMarks::arcStrength(double now) const {
    if (!hurtFrom_ || now < hurtAt_) return 0.0f;
    return static_cast<float>(std::clamp(1.0 - (now - hurtAt_) / kArcSeconds, 0.0, 1.0));
}

float groundBearing(const glm::vec3& eyes, const glm::vec3& forward, const glm::vec3& from) {
    const glm::vec2 ahead{forward.x, forward.z};
    const glm::vec2 to{from.x - eyes.x, from.z - eyes.z};
    if (glm::length(to) < 1e-5f || glm::length(ahead) < 1e-5f) return 0.0f;
    // y up: the right of the way ahead (x, z) is (-z, x).
    const glm::vec2 right{-ahead.y, ahead.x};
    return glm::degrees(std::atan2(glm::dot(to, right), glm::dot(to, ahead)));
}

float lowHealthStrength(float share, double now) {
    if (!(share < kLowHealthShare) || share < 0.0f) return share < 0.0f ? 1.0f : 0.0f;
    const float depth = 1.0f - share / kLowHealthShare;  // 0 at the line, 1 at death
    const float beat = static_cast<float>(0.5 + 0.5 * std::cos(2.0 * std::numbers::pi * now / kPulseSeconds));
    return (kFaintest + (1.0f - kFaintest) * depth) * (kPulseFloor + (1.0f - kPulseFloor) * beat);
}
