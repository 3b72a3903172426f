#include "platform/render/Effects.h"

#include "platform/core/World.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

using render::Particle;
using render::ParticleLook;

namespace {

// Dust thrown off a wall or the ground: a few grey-brown blots that swell and drift.
constexpr int kDustPuffs = 6;
constexpr glm::vec4 kDustColor{0.55f, 0.5f, 0.43f, 0.75f};
// Sparks: bright, fast, falling.
constexpr int kSparks = 5;
constexpr glm::vec4 kSparkColor{1.0f, 0.72f, 0.3f, 0.0f};
constexpr float kGravity = 9.81f;
// A body's hit: a red spray.
constexpr int kBloodPuffs = 8;
constexpr glm::vec4 kBloodColor{0.62f, 0.02f, 0.02f, 0.9f};
// A tracer: a thin glowing line that fades in a fraction of a second.
constexpr glm::vec4 kTracerColor{1.0f, 0.86f, 0.55f, 0.0f};
constexpr float kTracerWidth = 0.025f;
constexpr float kTracerSeconds = 0.08f;
// Out from the surface, so a puff is not half inside the wall.
constexpr float kLift = 0.03f;

}  // namespace

Effects::Effects() { arc_.reserve(kArcPoints); }

float Effects::scatter(float from, float to) {
    return std::uniform_real_distribution<float>(from, to)(random_);
}

glm::vec3 Effects::scatterDirection() {
    const glm::vec3 d{scatter(-1.0f, 1.0f), scatter(-1.0f, 1.0f), scatter(-1.0f, 1.0f)};
    const float length = glm::length(d);
    return length > 1e-3f ? d / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

void Effects::impact(const glm::vec3& point, const glm::vec3& normal, ImpactSurface surface) {
    const glm::vec3 n = glm::length(normal) > 1e-6f ? glm::normalize(normal) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 at = point + n * kLift;
    if (surface == ImpactSurface::Body) {
        for (int i = 0; i < kBloodPuffs; ++i) {
            Particle p;
            p.position = at;
            p.velocity = n * scatter(0.5f, 1.5f) + scatterDirection() * scatter(0.3f, 1.2f);
            p.color = kBloodColor;
            p.sizeStart = scatter(0.05f, 0.1f);
            p.sizeEnd = scatter(0.2f, 0.32f);
            p.life = scatter(0.25f, 0.45f);
            p.gravity = 3.0f;
            p.drag = 4.0f;
            pool_.emit(p);
        }
        return;
    }
    for (int i = 0; i < kDustPuffs; ++i) {
        Particle p;
        p.position = at;
        p.velocity = n * scatter(0.4f, 1.4f) + scatterDirection() * scatter(0.1f, 0.5f);
        p.color = kDustColor;
        p.sizeStart = scatter(0.06f, 0.12f);
        p.sizeEnd = scatter(0.3f, 0.45f);
        p.life = scatter(0.45f, 0.8f);
        p.gravity = 0.4f;
        p.drag = 3.0f;
        pool_.emit(p);
    }
    for (int i = 0; i < kSparks; ++i) {
        Particle p;
        p.position = at;
        p.velocity = n * scatter(1.5f, 3.0f) + scatterDirection() * scatter(1.5f, 4.0f);
        p.color = kSparkColor;
        p.sizeStart = 0.018f;
        p.sizeEnd = 0.01f;
        p.life = scatter(0.12f, 0.28f);
        p.gravity = kGravity;
        p.look = ParticleLook::Spark;
        pool_.emit(p);
    }
}

void Effects::tracer(const glm::vec3& from, const glm::vec3& to) {
    Particle p;
    p.position = to;
    p.tail = from;
    p.color = kTracerColor;
    p.sizeStart = kTracerWidth;
    p.sizeEnd = kTracerWidth * 0.5f;
    p.life = kTracerSeconds;
    p.look = ParticleLook::Streak;
    pool_.emit(p);
}

void Effects::showArc(std::span<const glm::vec3> points) {
    arc_.assign(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(std::min(points.size(), kArcPoints)));
    arcFrame_ = world().time().frameCount;
}

std::span<const glm::vec3> Effects::arc() const {
    if (arcFrame_ != world().time().frameCount) return {};
    return arc_;
}

void Effects::update() { pool_.step(static_cast<float>(world().deltaTime())); }

}  // namespace engine
