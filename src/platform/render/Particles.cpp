/*
 * Fills, overwrites and advances a fixed array whose first live_ slots are in use, with emit
 * adding particles and step ageing, removing and moving them.
 */
#include "platform/render/Particles.h"

#include <algorithm>

namespace engine::render {

ParticlePool::ParticlePool(std::size_t capacity) : slots_(capacity) {}

void ParticlePool::emit(const Particle& p) {
    // Written as a negation so a NaN life is dropped too; the empty check keeps the search below
    // from dereferencing end().
    if (!(p.life > 0.0f) || slots_.empty()) return;
    if (live_ < slots_.size()) {
        slots_[live_++] = p;
        return;
    }
    const auto oldest = std::min_element(slots_.begin(), slots_.end(), [](const Particle& a, const Particle& b) {
        return a.life - a.age < b.life - b.age;
    });
    *oldest = p;
}

void ParticlePool::step(float seconds) {
    for (std::size_t i = 0; i < live_;) {
        Particle& p = slots_[i];
        p.age += seconds;
        if (p.age >= p.life) {
            // The index stays put, so the particle moved in is still stepped this time.
            p = slots_[--live_];
            continue;
        }
        p.velocity.y -= p.gravity * seconds;
        // Clamped so a long step stops the particle instead of reversing it: drag 4 over 0.5 s
        // gives -1, taken as 0.
        p.velocity *= std::max(0.0f, 1.0f - p.drag * seconds);
        p.position += p.velocity * seconds;
        if (p.look == ParticleLook::Streak) p.tail += p.velocity * seconds;
        ++i;
    }
}

}  // namespace engine::render
