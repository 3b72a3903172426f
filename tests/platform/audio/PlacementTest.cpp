// Placed sounds: the gains in each ear from where the sound is, seen from the view.
#include "platform/audio/Placement.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Full gain up to a distance of 2, silence from 40 on.
constexpr Reach kReach{2.0f, 40.0f};
constexpr float kTolerance = 1e-4f;

TEST(Placement, GainsByDirectionAndDistanceFromTheView) {
    // A listener is a position and a view direction. Looking down -z puts -x on the left, and
    // looking along +x, as east does, puts -z there.
    const Listener north{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}};
    const Listener east{{10.0f, 1.7f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    const Listener lookingDown{{0.0f, 0.0f, 0.0f}, {0.0f, -0.99f, -0.14f}};
    // The case at distance 20 multiplies two factors: 2 / 20 = 0.1 for distance and (40 - 20) /
    // (40 - 2) = 20 / 38 for the fade to silence, about 0.053 in all. The sources at 1 or 1.5 lie
    // within the full distance, so there direction alone sets the gains.
    const struct Case {
        const char* where;
        Listener ears;
        glm::vec3 source;
        float left, right;
    } cases[] = {
        {"ahead, near: full in both ears", north, {0.0f, 0.0f, -1.5f}, 1.0f, 1.0f},
        {"on the left: the left ear only", north, {-1.5f, 0.0f, 0.0f}, 1.0f, 0.0f},
        {"on the right: the right ear only", north, {1.5f, 0.0f, 0.0f}, 0.0f, 1.0f},
        {"behind: centred, shadowed", north, {0.0f, 0.0f, 1.5f}, kBehindGain, kBehindGain},
        {"ahead, at ten times the full distance: a tenth, less the fade", north, {0.0f, 0.0f, -20.0f},
         0.1f * 20.0f / 38.0f, 0.1f * 20.0f / 38.0f},
        {"ahead, beyond earshot: nothing", north, {0.0f, 0.0f, -41.0f}, 0.0f, 0.0f},
        {"where the listener stands: full, centred", north, {0.0f, 0.0f, 0.0f}, 1.0f, 1.0f},
        {"turned east, east is ahead", east, {11.0f, 1.7f, 0.0f}, 1.0f, 1.0f},
        {"turned east, north is on the left", east, {10.0f, 1.7f, -1.0f}, 1.0f, 0.0f},
        {"looking at the feet, ahead is still ahead", lookingDown, {0.0f, 0.0f, -1.5f}, 1.0f, 1.0f},
        {"above the head: centred", north, {0.0f, 1.5f, 0.0f}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const StereoGains g = placeGains(c.ears, c.source, kReach);
        EXPECT_NEAR(g.left, c.left, kTolerance);
        EXPECT_NEAR(g.right, c.right, kTolerance);
    }
}

// Halfway round to the left: louder left than right, both heard, none above full.
TEST(Placement, BetweenAheadAndTheSideThePanLeansAndNothingGoesAboveFull) {
    const Listener north{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}};
    // About 1.41 away, still inside the full distance, so the difference between the ears comes
    // from the pan alone.
    const StereoGains g = placeGains(north, {-1.0f, 0.0f, -1.0f}, kReach);
    EXPECT_GT(g.left, g.right);
    EXPECT_GT(g.right, 0.2f);
    // The grid takes in points inside the full distance, such as (0.6, -0.1), and a corner past
    // the reach, (-30, -30) at about 42.4, with sources on every side of the listener.
    for (float x = -30.0f; x <= 30.0f; x += 1.7f)
        for (float z = -30.0f; z <= 30.0f; z += 2.3f) {
            const StereoGains s = placeGains(north, {x, 0.0f, z}, kReach);
            ASSERT_LE(s.left, 1.0f);
            ASSERT_LE(s.right, 1.0f);
            ASSERT_GE(s.left, 0.0f);
            ASSERT_GE(s.right, 0.0f);
        }
    // Farther is never louder.
    float before = 2.0f;
    // Starts from a value above any gain so the first step passes, then walks through the full
    // zone, the falloff and the silence past 40.
    for (float d = 0.0f; d < 45.0f; d += 0.5f) {
        const float now = placeGains(north, {0.0f, 0.0f, -d}, kReach).left;
        ASSERT_LE(now, before) << d;
        before = now;
    }
}

}  // namespace
