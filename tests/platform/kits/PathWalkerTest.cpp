/*
 * Steps a PathWalker by hand in sixtieths of a second and checks where the node ends up, the step
 * returned and how many plans were made. A test builds a level first, which makes its mesh the
 * active one, then calls walk() again and again with a goal; the walker moves the node itself and
 * keeps its path and the path's age between calls. The last test builds no level, so the walker
 * has no mesh to plan on.
 */
#include "platform/kits/PathWalker.h"
#include "platform/kits/EnemyMotion.h"

#include "NavTestLevels.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace nav_testing;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PathWalkerTest : public testing_support::EngineTest {
protected:
    // Takes the place of the feet and lifts the node by kCentre, so a body on the floor at y = 0
    // has its node at y = 0.9.
    SceneNode& bodyAt(glm::vec3 feet) {
        SceneNode& n = world().createNode("Walker");
        n.setPosition(feet + glm::vec3(0.0f, kCentre, 0.0f));
        return n;
    }
    // Walks for up to `seconds`, calling `each` with the node after every frame; the last step.
    template <class Each>
    PathWalker::Step walkFor(PathWalker& walker, SceneNode& n, glm::vec3 goal, float seconds, Each each,
                             float speed = 3.0f) {
        // The loop ends at the first step that is not Walking, so Walking as the result means the
        // time ran out. `each` also sees the node after that last step.
        PathWalker::Step step = PathWalker::Step::Walking;
        for (float t = 0.0f; t < seconds; t += kFrame) {
            step = walker.walk(n, goal, speed, kFrame, 0.0f);
            each(n);
            if (step != PathWalker::Step::Walking) break;
        }
        return step;
    }
};

TEST_F(PathWalkerTest, AWallBetweenItAndTheGoalIsWalkedRoundNeverThrough) {
    const NavBox wall = box({0.0f, 1.0f, 0.0f}, {20.0f, 2.0f, 1.0f});  // ends at x = +-10
    buildLevel(world(), {wall});
    SceneNode& n = bodyAt({0.0f, 0.0f, -5.0f});
    const glm::vec3 goal{0.0f, 0.0f, 5.0f};
    PathWalker walker;
    float walked = 0.0f;
    int framesInWall = 0;
    glm::vec3 last = n.position();
    const auto step = walkFor(walker, n, goal, 30.0f, [&](SceneNode& at) {
        if (inside(at.position(), wall)) ++framesInWall;
        walked += glm::distance(last, at.position());
        last = at.position();
    });
    EXPECT_EQ(framesInWall, 0);
    EXPECT_EQ(step, PathWalker::Step::Arrived);
    EXPECT_LT(planeDistance(n.position(), goal), 0.1f);
    EXPECT_NEAR(n.position().y, kCentre, 0.15f) << "the centre stays over the feet";
    // The straight line is 10 m; by way of an end at x = 10 it is about 23 m, so 20 tells the two
    // apart.
    EXPECT_GT(walked, 20.0f) << "round an end of the wall";
    // About 8 s of walking: a plan at the start and one per kReplanSeconds, not one a frame.
    EXPECT_LE(walker.plans(), 1 + static_cast<int>(walked / 3.0f / PathWalker::kReplanSeconds) + 1);
}

TEST_F(PathWalkerTest, AGoalMovedFarIsPlannedForAtOnceAGoalNudgedWaitsForTheAge) {
    buildLevel(world(), {});
    SceneNode& n = bodyAt({0.0f, 0.0f, 0.0f});
    PathWalker walker;
    glm::vec3 goal{0.0f, 0.0f, -15.0f};
    walker.walk(n, goal, 1.0f, kFrame, 0.0f);
    ASSERT_EQ(walker.plans(), 1);
    // Nudged a little every frame, less than kReplanDistance in all: the path is kept until it ages.
    int frames = 0;
    // Stops about 0.1 s short of the replan age, while the goal drifts by half of kReplanDistance
    // a second. The twelve steps after it add 0.2 s, which crosses the age once, hence exactly two
    // plans.
    while ((frames + 1) * kFrame < PathWalker::kReplanSeconds - 0.1f) {
        goal.x += 0.5f * PathWalker::kReplanDistance / 60.0f;
        walker.walk(n, goal, 1.0f, kFrame, 0.0f);
        ++frames;
    }
    EXPECT_EQ(walker.plans(), 1);
    for (int i = 0; i < 12; ++i) walker.walk(n, goal, 1.0f, kFrame, 0.0f);
    EXPECT_EQ(walker.plans(), 2) << "a path kReplanSeconds old is planned again";

    const glm::vec3 moved{10.0f, 0.0f, 0.0f};
    // The path has only just been planned again, so a third plan can't come from its age, only
    // from the goal's jump.
    walker.walk(n, moved, 1.0f, kFrame, 0.0f);
    EXPECT_EQ(walker.plans(), 3);
    EXPECT_NEAR(walker.heading().x, moved.x, 0.3f) << "heading for the new goal on the next frame";
}

TEST_F(PathWalkerTest, NoWayToTheGoalStandsStillAndAsksAgainOnlyNowAndThen) {
    // Four walls that overlap at the corners close off the ground round (-8, 0, 0), so the goal
    // has floor under it but no way leads in.
    const std::vector<NavBox> pen = {box({-8.0f, 1.0f, -3.0f}, {6.0f, 2.0f, 0.5f}), box({-8.0f, 1.0f, 3.0f}, {6.0f, 2.0f, 0.5f}),
                                     box({-11.0f, 1.0f, 0.0f}, {0.5f, 2.0f, 6.5f}), box({-5.0f, 1.0f, 0.0f}, {0.5f, 2.0f, 6.5f})};
    buildLevel(world(), pen);
    SceneNode& n = bodyAt({5.0f, 0.0f, 0.0f});
    const glm::vec3 start = n.position();
    PathWalker walker;
    const float seconds = 5.0f;
    for (float t = 0.0f; t < seconds; t += kFrame) {
        // NoPath must come back on the frames between two plans as well, with the node exactly
        // where it began.
        EXPECT_EQ(walker.walk(n, {-8.0f, 0.0f, 0.0f}, 3.0f, kFrame, 0.0f), PathWalker::Step::NoPath);
        ASSERT_EQ(n.position(), start);
    }
    EXPECT_LE(walker.plans(), static_cast<int>(seconds / PathWalker::kReplanSeconds) + 1);
}

// The mesh alone knows the surface to its voxels; with the level's boxes
// solid, the body stands on them exactly.
struct RampCase {
    const char* name;
    bool solid;
    float worstOff;  // metres off the surface allowed anywhere along the way
};

class PathWalkerRampTest : public PathWalkerTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(PathWalkerRampTest, UpARampOntoARoofTheBodyKeepsToTheSurface) {
    const RoofAndRamp level;
    buildLevel(world(), {level.roof, level.ramp});
    if (GetParam().solid) solidBoxes(world(), {level.roof, level.ramp});
    // The foot of the ramp is at x = 5 - 3 / tan(20 degrees) = -3.24, so the way from -8 to 9
    // crosses floor, ramp and roof.
    SceneNode& n = bodyAt({-8.0f, 0.0f, 0.0f});
    PathWalker walker;
    const glm::vec3 goal{9.0f, RoofAndRamp::kRoof, 0.0f};
    float worst = 0.0f;
    float worstAt = 0.0f;
    const auto step = walkFor(walker, n, goal, 30.0f, [&](SceneNode& at) {
        const glm::vec3 p = at.position();
        // At x = 0 the ramp is 3.24 * tan(20 degrees) = 1.18 m high, so the node should be at y =
        // 2.08.
        const float off = std::abs(p.y - kCentre - level.surfaceAt(p.x));
        if (off > worst) {
            worst = off;
            worstAt = p.x;
        }
    });
    EXPECT_LE(worst, GetParam().worstOff) << "off the surface at x = " << worstAt;
    EXPECT_EQ(step, PathWalker::Step::Arrived);
    EXPECT_NEAR(n.position().y, RoofAndRamp::kRoof + kCentre, GetParam().worstOff);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, PathWalkerRampTest,
                         ::testing::Values(RampCase{"meshOnly", false, 0.25f}, RampCase{"solidBoxes", true, 0.05f}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(PathWalkerTest, ACopyPlansItsOwnWayFromWhereItStands) {
    const NavBox wall = box({0.0f, 1.0f, 0.0f}, {20.0f, 2.0f, 1.0f});
    buildLevel(world(), {wall});
    SceneNode& first = bodyAt({-5.0f, 0.0f, -5.0f});
    PathWalker walker;
    walker.walk(first, {-5.0f, 0.0f, 5.0f}, 3.0f, kFrame, 0.0f);
    ASSERT_EQ(walker.plans(), 1);
    // On the far side of the wall, with the same goal: the original's corners would lead it back through.
    SceneNode& second = bodyAt({-5.0f, 0.0f, 3.0f});
    PathWalker copy = walker;
    EXPECT_EQ(copy.plans(), 0);
    // 60 steps at 3 m/s cover 3 m and the goal is 2 m off, so there is time for the direct way but
    // not for a detour round the wall.
    for (int i = 0; i < 60; ++i) copy.walk(second, {-5.0f, 0.0f, 5.0f}, 3.0f, kFrame, 0.0f);
    EXPECT_LT(planeDistance(second.position(), {-5.0f, 0.0f, 5.0f}), 0.1f);
}

TEST_F(PathWalkerTest, WithoutAMeshItWalksStraightOnThePlane) {
    SceneNode& n = bodyAt({0.0f, 0.0f, 0.0f});
    PathWalker walker;
    // 60 steps at 2 m/s make 2 m along -Z; the goal's height of 5 m is ignored.
    for (int i = 0; i < 60; ++i) walker.walk(n, {0.0f, 5.0f, -10.0f}, 2.0f, kFrame, 0.0f);
    EXPECT_NEAR(n.position().z, -2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(n.position().y, kCentre) << "height fixed";
    EXPECT_EQ(walker.plans(), 0);
}

}  // namespace
