#pragma once
// Effects: the scene's pool of short-lived sprites, one per scene (the level
// builds it): impact puffs where shots land, tracer streaks along their
// paths, and the dotted arc of a grenade in hand. Weapons find it at their
// start. CPU-updated every frame; the frame builder draws all of it, with
// the muzzle flashes, in one batch.
//
// The scatter of puffs and sparks comes from a generator of its own, so what
// the player sees never changes what the game's random source gives.
// Units: metres, seconds of scaled time.

#include "platform/core/Component.h"
#include "platform/render/Particles.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace engine {

struct ImpactSpray;  // one kind of an impact's particles (Effects.cpp)

enum class ImpactSurface { Scenery, Body };

class Effects : public Copyable<Effects> {
public:
    static constexpr std::size_t kCapacity = 768;  // particles alive at once
    static constexpr std::size_t kArcPoints = 48;

    Effects();

    // A shot landing at `point` on a surface facing `normal`: dust and sparks
    // off scenery, a red puff off a body.
    void impact(const glm::vec3& point, const glm::vec3& normal, ImpactSurface surface);
    // A piece of a shot's path, from where it was to where it is.
    void tracer(const glm::vec3& from, const glm::vec3& to);
    // The grenade's arc, shown on this frame only (set again every frame it stays).
    void showArc(std::span<const glm::vec3> points);
    // The arc set on this frame, else empty.
    std::span<const glm::vec3> arc() const;

    const render::ParticlePool& particles() const { return pool_; }
    void emit(const render::Particle& p) { pool_.emit(p); }

    void update() override;

private:
    float scatter(float from, float to);  // uniform, from the effects' own generator
    glm::vec3 scatterDirection();
    // Emits one kind of an impact's particles at `at`, thrown off `normal`.
    void spray(const ImpactSpray& kind, const glm::vec3& at, const glm::vec3& normal);

    render::ParticlePool pool_{kCapacity};
    std::minstd_rand random_{1};
    std::vector<glm::vec3> arc_;
    std::int64_t arcFrame_ = -1;
};

}  // namespace engine
