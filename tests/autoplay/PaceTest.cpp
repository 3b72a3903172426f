// The person's pace: a slower thumb, a moment before the first shot, an aim
// that drifts the same way for one seed.
#include "autoplay/Pace.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <memory>

namespace {

using autoplay::AimWander;
using autoplay::Reaction;

TEST(PaceTest, ThePersonTurnsSlowerWaitsAndWalksTheFastPaceDoesNeither) {
    const autoplay::Pace person = autoplay::paceOf(autoplay::PaceKind::Person);
    const autoplay::Pace fast = autoplay::paceOf(autoplay::PaceKind::Fast);
    EXPECT_LE(person.turnDegreesPerSecond, 120.0f);
    EXPECT_GT(person.turnDegreesPerSecond, 0.0f);
    EXPECT_DOUBLE_EQ(person.reactionSeconds, 0.3);
    EXPECT_GT(person.wanderDegrees, 0.0f);
    EXPECT_FALSE(person.runsBetweenFights);
    EXPECT_TRUE(person.standsToShoot);
    EXPECT_FALSE(fast.standsToShoot);
    EXPECT_GT(fast.turnDegreesPerSecond, person.turnDegreesPerSecond);
    EXPECT_DOUBLE_EQ(fast.reactionSeconds, 0.0);
    EXPECT_FLOAT_EQ(fast.wanderDegrees, 0.0f);
    EXPECT_TRUE(fast.runsBetweenFights);
    // The names the command line takes, and only those.
    EXPECT_EQ(autoplay::paceNamed("person"), autoplay::PaceKind::Person);
    EXPECT_EQ(autoplay::paceNamed("fast"), autoplay::PaceKind::Fast);
    for (const char* other : {"", "Person", "slow", "person "}) EXPECT_FALSE(autoplay::paceNamed(other)) << other;
}

TEST(PaceTest, TheAimDriftsWithinItsWidthTheSameWayForOneSeed) {
    constexpr float kWidest = 0.8f;
    const AimWander one(1, kWidest);
    const AimWander again(1, kWidest);
    const AimWander other(2, kWidest);
    bool differs = false;
    bool moves = false;
    float widest = 0.0f;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        const double t = frame / 60.0;
        const glm::vec2 off = one.at(t);
        EXPECT_EQ(off, again.at(t)) << t;
        widest = std::max(widest, glm::length(off));
        if (glm::distance(off, other.at(t)) > 0.05f) differs = true;
        if (glm::distance(off, one.at(0.0)) > 0.2f) moves = true;
        // Smooth: a thumb drifts, it does not jump from frame to frame.
        EXPECT_LT(glm::distance(off, one.at(t + 1.0 / 60.0)), 0.1f) << t;
    }
    EXPECT_LE(widest, kWidest + 1e-5f);
    EXPECT_GT(widest, kWidest * 0.25f) << "it does drift";
    EXPECT_TRUE(differs) << "another seed drifts another way";
    EXPECT_TRUE(moves);
    EXPECT_EQ(AimWander(7, 0.0f).at(12.5), glm::vec2(0.0f)) << "no drift at the fast pace";
}

TEST(PaceTest, ReactionCountsFromWhenAnEnemyCameIntoSightAgain) {
    // Only the nodes' addresses are compared.
    const auto a = std::make_unique<int>(0);
    const auto b = std::make_unique<int>(0);
    const auto* first = reinterpret_cast<const engine::SceneNode*>(a.get());
    const auto* second = reinterpret_cast<const engine::SceneNode*>(b.get());
    Reaction r;
    r.saw({first}, 10.0);
    r.saw({first, second}, 10.2);
    EXPECT_NEAR(r.inSightFor(first, 10.35), 0.35, 1e-9);
    EXPECT_NEAR(r.inSightFor(second, 10.35), 0.15, 1e-9);
    // Out of sight for a frame: seen again, it counts from then.
    r.saw({second}, 10.4);
    EXPECT_EQ(r.inSightFor(first, 10.4), 0.0);
    r.saw({first, second}, 10.5);
    EXPECT_NEAR(r.inSightFor(first, 10.6), 0.1, 1e-9);
    EXPECT_NEAR(r.inSightFor(second, 10.6), 0.4, 1e-9);
    r.saw({}, 11.0);
    EXPECT_EQ(r.inSightFor(second, 11.0), 0.0);
}

}  // namespace
