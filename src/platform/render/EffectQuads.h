#pragma once
// The effects' quads for the frame packet, turned to face the view: puffs
// as round blots, sparks as streaks trailing their velocity, tracers as
// streaks end to end, muzzle flashes as a glow with a hot core and a jet
// along the barrel, the grenade's arc as a row of dots.

#include "platform/render/Particles.h"
#include "platform/render/RenderFrame.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <span>
#include <vector>

namespace engine::render {

struct EffectEye {
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};  // the view's axes in the world
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

// `color`: alpha 0 adds light, 1 covers; `fade` dims it towards nothing.
void addSprite(std::vector<EffectVertex>& out, const EffectEye& eye, const glm::vec3& centre, float size,
               const glm::vec4& color, float fade = 1.0f);
void addStreak(std::vector<EffectVertex>& out, const EffectEye& eye, const glm::vec3& from, const glm::vec3& to,
               float width, const glm::vec4& color, float fade = 1.0f);
void addParticles(std::vector<EffectVertex>& out, const EffectEye& eye, std::span<const Particle> particles);
// `turn` picks the jet's length and the glow's size, so shots differ.
void addMuzzleFlash(std::vector<EffectVertex>& out, const EffectEye& eye, const glm::vec3& at,
                    const glm::vec3& forward, float size, const glm::vec3& color, unsigned turn);
void addArc(std::vector<EffectVertex>& out, const EffectEye& eye, std::span<const glm::vec3> points);

}  // namespace engine::render
