#pragma once
// ParticlePool: short-lived sprites (impact puffs, sparks, tracer streaks),
// a fixed number of slots taken at construction and reused: emitting and
// expiring never allocate. Live particles are packed at the front, in no
// particular order (an expired one takes the last one's place).
//
// A full pool gives a new particle the slot of the one nearest its end, so
// a burst of fire keeps showing its newest hits.
//
// Units: metres, metres per second, seconds of scaled time.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::render {

enum class ParticleLook : std::uint8_t {
    Puff,    // a soft round blot facing the view
    Spark,   // a short streak trailing its velocity
    Streak,  // a fixed line from position to tail (a tracer)
};

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 tail{0.0f};  // Streak: the other end
    glm::vec4 color{1.0f};  // alpha 0 adds light (a glow), 1 covers what is behind
    float sizeStart = 0.1f;  // metres across (a streak's width) at birth
    float sizeEnd = 0.1f;    // and when it expires
    float life = 0.2f;       // seconds it lasts
    float age = 0.0f;
    float gravity = 0.0f;  // metres per second squared, downwards
    float drag = 0.0f;     // share of the velocity lost per second
    ParticleLook look = ParticleLook::Puff;

    float progress() const { return life > 0.0f ? age / life : 1.0f; }
    float size() const { return sizeStart + (sizeEnd - sizeStart) * progress(); }
    // Fades out over its life.
    float fade() const { return 1.0f - progress(); }
};

class ParticlePool {
public:
    explicit ParticlePool(std::size_t capacity);

    std::size_t capacity() const { return slots_.size(); }
    std::size_t size() const { return live_; }
    std::span<const Particle> live() const { return {slots_.data(), live_}; }

    // A particle of no life is dropped.
    void emit(const Particle& p);
    // Ages and moves every particle by `seconds`; those past their life go.
    void step(float seconds);
    void clear() { live_ = 0; }

private:
    std::vector<Particle> slots_;
    std::size_t live_ = 0;
};

}  // namespace engine::render
