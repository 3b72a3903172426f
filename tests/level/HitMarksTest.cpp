/*
 * Checks the combat feedback with plain numbers, so no engine or frame loop is needed. A HitMarks
 * object is told of hits, kills and injuries at given seconds and then asked what shows at a later
 * second. The shooter's bearing and the low-health strength are free functions, tested on their
 * own inputs.
 */
#include "level/HitMarks.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

TEST(HitMarksTest, AHitShowsTheMarkerForAQuarterSecondAndAKillTheStrongerOne) {
    HitMarks marks;
    EXPECT_EQ(marks.mark(0.0), HitMark::None);
    marks.hit(10.0);
    EXPECT_EQ(marks.mark(10.0), HitMark::Hit);
    EXPECT_EQ(marks.mark(10.2), HitMark::Hit);
    EXPECT_EQ(marks.mark(10.3), HitMark::None);

    marks.hit(20.0);
    // The kill outlasts a hit: it still shows 0.5 s later at 20.6 and is gone 0.7 s later at 20.8,
    // while confirming() holds at 0.9 s and has ended by 1.3 s.
    marks.kill(20.1);
    EXPECT_EQ(marks.mark(20.15), HitMark::Kill);  // over the hit still showing
    EXPECT_EQ(marks.mark(20.6), HitMark::Kill);
    EXPECT_EQ(marks.mark(20.8), HitMark::None);
    EXPECT_TRUE(marks.confirming(21.0));
    EXPECT_FALSE(marks.confirming(21.4));
}

TEST(HitMarksTest, TheDamageArcFadesOutOverASecond) {
    HitMarks marks;
    EXPECT_EQ(marks.arcStrength(1.0), 0.0f);  // never hurt
    marks.hurt(5.0, {1.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(marks.arcStrength(5.0), 1.0f);
    EXPECT_NEAR(marks.arcStrength(5.5), 0.5f, 1e-6f);
    EXPECT_EQ(marks.arcStrength(6.1), 0.0f);
}

TEST(HitMarksTest, GroundBearingFromEachSide) {
    // Eyes at (2, 1.6, 3), looking along -z (a node's forward with no turn).
    const glm::vec3 eyes{2.0f, 1.6f, 3.0f};
    struct Case {
        const char* side;
        glm::vec3 forward;
        glm::vec3 shooter;
        float bearing;  // degrees clockwise from straight ahead
    };
    // Height must not count. For "right", shooter minus eyes is (10, 1.4, 0), which is square to
    // the right of -z whatever the 1.4, hence 90.
    const Case cases[] = {
        {"front", {0, 0, -1}, {2, 1, -7}, 0.0f},
        {"right", {0, 0, -1}, {12, 3, 3}, 90.0f},
        {"behind", {0, 0, -1}, {2, 1.6f, 13}, 180.0f},
        {"left", {0, 0, -1}, {-8, 0, 3}, -90.0f},
        {"front right", {0, 0, -1}, {7, 1.6f, -2}, 45.0f},
        {"turned right, shot from ahead", {1, 0, 0}, {2, 1.6f, -7}, -90.0f},  // now on the left
        {"looking down, shot from ahead", glm::normalize(glm::vec3(0, -1, -1)), {2, 1, -7}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        const float got = groundBearing(eyes, c.forward, c.shooter);
        // Straight behind is both 180 and -180, so only the size is compared.
        if (c.bearing == 180.0f) EXPECT_NEAR(std::abs(got), 180.0f, 1e-3f);
        else EXPECT_NEAR(got, c.bearing, 1e-3f);
    }
}

TEST(HitMarksTest, TheEdgesShowOnlyUnderThirtyPercentPulsingStrongerNearDeath) {
    for (double t : {0.0, 0.2, 0.45, 0.7}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(lowHealthStrength(0.3f, t), 0.0f);
        EXPECT_EQ(lowHealthStrength(1.0f, t), 0.0f);
        EXPECT_GT(lowHealthStrength(0.29f, t), 0.0f);
        EXPECT_GT(lowHealthStrength(0.05f, t), lowHealthStrength(0.25f, t));
        EXPECT_LE(lowHealthStrength(0.0f, t), 1.0f);
    }
    // A pulse: it rises and falls over time.
    float lowest = 1.0f, highest = 0.0f;
    // Samples 0 to 1.98 s in steps of 0.02 s.
    for (int i = 0; i < 100; ++i) {
        const float s = lowHealthStrength(0.1f, i * 0.02);
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
    }
    EXPECT_GT(highest, 1.5f * lowest);
}

}  // namespace
