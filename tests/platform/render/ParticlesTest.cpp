/*
 * Runs a fixed-size particle pool through emitting, stepping and reading back its live particles.
 * The first two tests give each particle its own x position as an identity and sort what survives,
 * so they do not depend on the order in which the pool keeps its slots.
 */
#include "platform/render/Particles.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine::render;

namespace {

Particle living(float life, glm::vec3 at = glm::vec3(0.0f)) {
    Particle p;
    p.position = at;
    p.life = life;
    return p;
}

TEST(ParticlePoolTest, KeepsItsSlotsAndDropsParticlesPastTheirLife) {
    ParticlePool pool(4);
    const Particle* slots = pool.live().data();
    pool.emit(living(0.1f, {1, 0, 0}));
    pool.emit(living(0.3f, {2, 0, 0}));
    pool.emit(living(0.2f, {3, 0, 0}));
    pool.emit(living(0.0f));  // no life: dropped
    EXPECT_EQ(pool.size(), 3u);

    // Lives of 0.1, 0.3 and 0.2 less 0.15 leave only x = 2 (0.15 left) and x = 3 (0.05 left).
    pool.step(0.15f);
    ASSERT_EQ(pool.size(), 2u);
    std::vector<float> xs;
    for (const Particle& p : pool.live()) xs.push_back(p.position.x);
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{2.0f, 3.0f}));
    pool.step(0.1f);
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_FLOAT_EQ(pool.live()[0].position.x, 2.0f);
    pool.step(1.0f);
    EXPECT_EQ(pool.size(), 0u);
    // The same storage throughout: nothing was allocated while it ran.
    EXPECT_EQ(pool.live().data(), slots);
    EXPECT_EQ(pool.capacity(), 4u);
}

TEST(ParticlePoolTest, AFullPoolGivesTheNewParticleTheSlotNearestItsEnd) {
    ParticlePool pool(3);
    pool.emit(living(1.0f, {1, 0, 0}));
    pool.emit(living(0.5f, {2, 0, 0}));
    pool.emit(living(2.0f, {3, 0, 0}));
    // Leaves lives of 0.9, 0.4 and 1.9, so x = 2 must make way. It was emitted second, so
    // replacing the oldest or the newest would fail here.
    pool.step(0.1f);
    pool.emit(living(1.0f, {4, 0, 0}));
    ASSERT_EQ(pool.size(), 3u);
    std::vector<float> xs;
    for (const Particle& p : pool.live()) xs.push_back(p.position.x);
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{1.0f, 3.0f, 4.0f}));
}

TEST(ParticlePoolTest, ParticlesMoveFallAndSlowAndGrowFromStartToEndSize) {
    ParticlePool pool(2);
    Particle p = living(1.0f);
    p.velocity = {2.0f, 0.0f, 0.0f};
    p.gravity = 10.0f;
    p.sizeStart = 0.1f;
    p.sizeEnd = 0.5f;
    pool.emit(p);
    Particle slowed = living(1.0f);
    slowed.velocity = {0.0f, 0.0f, 4.0f};
    slowed.drag = 5.0f;
    pool.emit(slowed);
    // Ten steps of 0.05 are half of the one-second life: x reaches 2 * 0.5 = 1, and the size is
    // halfway from 0.1 to 0.5.
    for (int i = 0; i < 10; ++i) pool.step(0.05f);
    // Only the undragged particle has any x velocity, which identifies it in either slot.
    const auto& a = pool.live()[0].velocity.x > 0.0f ? pool.live()[0] : pool.live()[1];
    const auto& b = &a == &pool.live()[0] ? pool.live()[1] : pool.live()[0];
    EXPECT_NEAR(a.position.x, 1.0f, 1e-4f);
    EXPECT_LT(a.position.y, -1.0f);  // half a second under 10 m/s²: about 1.25 m down
    EXPECT_NEAR(a.size(), 0.3f, 1e-4f);
    EXPECT_NEAR(a.fade(), 0.5f, 1e-4f);
    EXPECT_LT(b.velocity.z, 1.0f);  // a quarter of 4 m/s is all drag leaves after half a second
    EXPECT_LT(b.position.z, 1.0f);
}

}  // namespace
