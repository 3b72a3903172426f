#include "platform/render/Effects.h"

#include "platform/core/World.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

using render::Particle;
using render::ParticleLook;

// What one kind of an impact's particles is: how many, how fast out along the
// surface's normal and how fast scattered any way (m/s), their size at birth
// and at the end (m), their life (s). A range of one value is that value, not
// drawn from the generator.
struct ImpactSpray {
    struct Range {
        float from, to;
    };
    int count;
    Range along, scattered, sizeStart, sizeEnd, life;
    glm::vec4 color;
    float gravity, drag;
    ParticleLook look;
};

namespace {

constexpr float kGravity = 9.81f;
// Dust thrown off a wall or the ground: a few grey-brown blots that swell and drift.
constexpr ImpactSpray kDust{6, {0.4f, 1.4f}, {0.1f, 0.5f}, {0.06f, 0.12f}, {0.3f, 0.45f}, {0.45f, 0.8f},
                            {0.55f, 0.5f, 0.43f, 0.75f}, 0.4f, 3.0f, ParticleLook::Puff};
// Sparks: bright, fast, falling.
constexpr ImpactSpray kSparks{5, {1.5f, 3.0f}, {1.5f, 4.0f}, {0.018f, 0.018f}, {0.01f, 0.01f}, {0.12f, 0.28f},
                              {1.0f, 0.72f, 0.3f, 0.0f}, kGravity, 0.0f, ParticleLook::Spark};
// A body's hit: a red spray.
constexpr ImpactSpray kBlood{8, {0.5f, 1.5f}, {0.3f, 1.2f}, {0.05f, 0.1f}, {0.2f, 0.32f}, {0.25f, 0.45f},
                             {0.62f, 0.02f, 0.02f, 0.9f}, 3.0f, 4.0f, ParticleLook::Puff};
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
        spray(kBlood, at, n);
        return;
    }
    spray(kDust, at, n);
    spray(kSparks, at, n);
}

void Effects::spray(const ImpactSpray& kind, const glm::vec3& at, const glm::vec3& normal) {
    auto pick = [this](ImpactSpray::Range r) { return r.from == r.to ? r.from : scatter(r.from, r.to); };
    for (int i = 0; i < kind.count; ++i) {
        Particle p;
        p.position = at;
        p.velocity = normal * pick(kind.along) + scatterDirection() * pick(kind.scattered);
        p.color = kind.color;
        p.sizeStart = pick(kind.sizeStart);
        p.sizeEnd = pick(kind.sizeEnd);
        p.life = pick(kind.life);
        p.gravity = kind.gravity;
        p.drag = kind.drag;
        p.look = kind.look;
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
