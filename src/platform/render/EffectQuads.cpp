#include "platform/render/EffectQuads.h"

#include "platform/render/UiBatch.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine::render {

namespace {

// A spark's streak: where it was this long ago.
constexpr float kSparkTrailSeconds = 0.03f;
// The flash: a white-hot core within the glow, and a jet out of the barrel.
constexpr float kCoreShare = 0.45f;
constexpr glm::vec3 kCoreColor{1.0f, 0.97f, 0.85f};
constexpr float kJetLength = 1.6f;  // of the glow's size
constexpr float kJetWidth = 0.35f;
// The grenade's arc: small bright dots.
constexpr float kArcDot = 0.07f;
constexpr glm::vec4 kArcColor{0.9f, 1.0f, 0.85f, 0.0f};

std::uint32_t premultiplied(const glm::vec4& color, float fade) {
    const float cover = std::clamp(color.a, 0.0f, 1.0f);
    const float weight = (cover > 0.0f ? cover : 1.0f) * fade;
    return packColor(glm::vec4(glm::vec3(color) * weight, cover * fade));
}

void quad(std::vector<EffectVertex>& out, const glm::vec3& centre, const glm::vec3& across, const glm::vec3& along,
          std::uint32_t rgba) {
    out.push_back({centre - across - along, {-1.0f, -1.0f}, rgba});
    out.push_back({centre + across - along, {1.0f, -1.0f}, rgba});
    out.push_back({centre + across + along, {1.0f, 1.0f}, rgba});
    out.push_back({centre - across + along, {-1.0f, 1.0f}, rgba});
}

}  // namespace

void addSprite(std::vector<EffectVertex>& out, const EffectEye& eye, const glm::vec3& centre, float size,
               const glm::vec4& color, float fade) {
    if (size <= 0.0f || fade <= 0.0f) return;
    const float half = 0.5f * size;
    quad(out, centre, eye.right * half, eye.up * half, premultiplied(color, fade));
}

void addStreak(std::vector<EffectVertex>& out, const EffectEye& eye, const glm::vec3& from, const glm::vec3& to,
               float width, const glm::vec4& color, float fade) {
    if (width <= 0.0f || fade <= 0.0f) return;
    const glm::vec3 axis = to - from;
    const glm::vec3 middle = 0.5f * (from + to);
    // Broad side to the eye: across is square to the line and to the way to the eye.
    glm::vec3 across = glm::cross(axis, eye.position - middle);
    const float length = glm::length(across);
    across = length > 1e-8f ? across / length : eye.right;
    // The ends fade too: the quad reaches half a width past each.
    const float reach = glm::length(axis);
    const glm::vec3 along = reach > 1e-6f ? axis / reach * (0.5f * reach + 0.5f * width) : eye.up * (0.5f * width);
    quad(out, middle, across * (0.5f * width), along, premultiplied(color, fade));
}

void addParticles(std::vector<EffectVertex>& out, const EffectEye& eye, std::span<const Particle> particles) {
    for (const Particle& p : particles) {
        switch (p.look) {
            case ParticleLook::Puff: addSprite(out, eye, p.position, p.size(), p.color, p.fade()); break;
            case ParticleLook::Spark:
                addStreak(out, eye, p.position - p.velocity * kSparkTrailSeconds, p.position, p.size(), p.color,
                          p.fade());
                break;
            case ParticleLook::Streak: addStreak(out, eye, p.tail, p.position, p.size(), p.color, p.fade()); break;
        }
    }
}

void addMuzzleFlash(std::vector<EffectVertex>& out, const EffectEye& eye, const glm::vec3& at,
                    const glm::vec3& forward, float size, const glm::vec3& color, unsigned turn) {
    // Three looks in turn: a burst never shows the same flash twice running.
    const float vary = 0.8f + 0.15f * static_cast<float>(turn % 3);
    const glm::vec3 ahead = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0.0f);
    const glm::vec3 centre = at + ahead * (0.25f * size);
    addSprite(out, eye, centre, size * vary, glm::vec4(color, 0.0f));
    addSprite(out, eye, centre, size * kCoreShare, glm::vec4(kCoreColor, 0.0f));
    addStreak(out, eye, at, at + ahead * (size * kJetLength * vary), size * kJetWidth, glm::vec4(color, 0.0f));
}

void addArc(std::vector<EffectVertex>& out, const EffectEye& eye, std::span<const glm::vec3> points) {
    for (const glm::vec3& p : points) addSprite(out, eye, p, kArcDot, kArcColor);
}

}  // namespace engine::render
