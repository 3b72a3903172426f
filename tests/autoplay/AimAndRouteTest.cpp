// The bot's thumb on the look area and on the stick.
#include "autoplay/Aim.h"
#include "autoplay/Route.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

using autoplay::ViewAngles;

TEST(AimTest, AnglesFollowTheViewsOwnSenses) {
    struct Case {
        glm::vec3 direction;
        float yaw;
        float pitch;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, -1.0f}, 0.0f, 0.0f},    // north, straight ahead at the start
        {{1.0f, 0.0f, 0.0f}, 90.0f, 0.0f},    // a drag to the right turns this way
        {{-1.0f, 0.0f, 0.0f}, -90.0f, 0.0f},
        {{0.0f, 1.0f, -1.0f}, 0.0f, 45.0f},   // up is a positive pitch
        {{0.0f, -1.0f, 1.0f}, 180.0f, -45.0f},
    };
    for (const Case& c : cases) {
        const ViewAngles a = autoplay::anglesOf(c.direction);
        EXPECT_NEAR(std::abs(a.yaw), std::abs(c.yaw), 1e-4f) << c.yaw;
        if (std::abs(c.yaw) < 179.0f) {
            EXPECT_NEAR(a.yaw, c.yaw, 1e-4f);
        }
        EXPECT_NEAR(a.pitch, c.pitch, 1e-4f);
    }
}

TEST(AimTest, TurnsTheShortWayRoundNoFasterThanAllowed) {
    // From 170 to -170 is 20 degrees to the right, not 340 to the left.
    const glm::vec2 across = autoplay::turnToward({170.0f, 0.0f}, {-170.0f, 0.0f}, 90.0f);
    EXPECT_NEAR(across.x, 20.0f, 1e-3f);
    // A long way is cut to the frame's allowance, still pointing at the target.
    const glm::vec2 capped = autoplay::turnToward({0.0f, 0.0f}, {90.0f, 30.0f}, 4.5f);
    EXPECT_NEAR(glm::length(capped), 4.5f, 1e-3f);
    EXPECT_NEAR(capped.y / capped.x, 30.0f / 90.0f, 1e-3f);
    // Pixels as the look drag takes them: 0.15 degrees a pixel, 600 px a quarter turn.
    const glm::vec2 pixels = autoplay::toPixels({90.0f, -15.0f}, glm::vec2(0.15f));
    EXPECT_NEAR(pixels.x, 600.0f, 1e-3f);
    EXPECT_NEAR(pixels.y, -100.0f, 1e-3f);
    // An inverted pitch at half the turn: the drag goes the other way, twice as far.
    const glm::vec2 inverted = autoplay::toPixels({90.0f, -15.0f}, {0.15f, -0.075f});
    EXPECT_NEAR(inverted.x, 600.0f, 1e-3f);
    EXPECT_NEAR(inverted.y, 200.0f, 1e-3f);
}

TEST(AimTest, FarShotsAreAimedHigherByTheirFall) {
    EXPECT_LT(autoplay::shotDrop(10.0f), 0.03f) << "near: straight at it";
    EXPECT_NEAR(autoplay::shotDrop(45.0f), 0.44f, 0.01f);  // 0.3 s of flight
    EXPECT_NEAR(autoplay::shotDrop(90.0f), 4.0f * autoplay::shotDrop(45.0f), 1e-3f);
}

TEST(AimTest, TheCrosshairIsOnABodyOnlyWithinItsWidth) {
    EXPECT_GT(autoplay::onBodyDegrees(5.0f), autoplay::onBodyDegrees(40.0f));
    // A body 0.3 m either side, 30 m off, spans about 0.57 degrees.
    EXPECT_NEAR(autoplay::onBodyDegrees(30.0f), 0.573f, 0.01f);
}

TEST(RouteTest, TheStickPushesTowardTheCornerInTheBodysOwnFrame) {
    struct Case {
        const char* name;
        glm::vec3 forward;
        glm::vec3 corner;  // from the origin
        glm::vec2 push;
    };
    const Case cases[] = {
        {"ahead", {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -5.0f}, {0.0f, 1.0f}},
        {"to the right", {0.0f, 0.0f, -1.0f}, {5.0f, 0.0f, 0.0f}, {1.0f, 0.0f}},
        {"behind", {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 5.0f}, {0.0f, -1.0f}},
        {"to the left", {0.0f, 0.0f, -1.0f}, {-5.0f, 0.0f, 0.0f}, {-1.0f, 0.0f}},
        {"facing east, south is right", {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, {1.0f, 0.0f}},
        {"looking down, height ignored", {0.0f, -0.7f, -0.7f}, {3.0f, 2.0f, -3.0f}, {0.7071f, 0.7071f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec2 push = autoplay::stickToward(c.forward, glm::vec3(0.0f), c.corner);
        EXPECT_NEAR(push.x, c.push.x, 1e-3f);
        EXPECT_NEAR(push.y, c.push.y, 1e-3f);
    }
}

TEST(RouteTest, CornersReachedAreDroppedInOrder) {
    autoplay::Route route;
    route.plan(nullptr, glm::vec3(0.0f), {0.0f, 0.0f, -10.0f});  // no mesh: straight there
    auto next = route.next(glm::vec3(0.0f));
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, glm::vec3(0.0f, 0.0f, -10.0f));
    EXPECT_TRUE(route.next({0.0f, 0.0f, -4.0f}));
    EXPECT_TRUE(route.next({0.3f, 0.0f, -9.7f})) << "not quite there: the corner is not cut";
    EXPECT_FALSE(route.next({0.15f, 5.0f, -9.8f})) << "within reach on the plane, whatever the height";
    EXPECT_TRUE(route.empty());
}

TEST(RouteTest, AStepNeverTakesTheBodyOverADeathVolumesEdge) {
    // Water 4 m square east of the origin: its west edge at x = 1.
    const std::vector<autoplay::Hazard> water = {{{3.0f, 0.0f}, {2.0f, 2.0f}}};
    const glm::vec3 nearEdge{0.5f, 0.0f, 0.0f};  // 0.5 m from it
    const glm::vec2 east = autoplay::keepClear({1.0f, 0.0f}, nearEdge, water);
    EXPECT_NEAR(east.x, 0.0f, 1e-4f) << "straight at it: no step nearer";
    const glm::vec2 slant = autoplay::keepClear(glm::normalize(glm::vec2(1.0f, 1.0f)), nearEdge, water);
    EXPECT_NEAR(slant.x, 0.0f, 1e-4f);
    EXPECT_GT(slant.y, 0.5f) << "along the edge still";
    const glm::vec2 west = autoplay::keepClear({-1.0f, 0.0f}, nearEdge, water);
    EXPECT_EQ(west, glm::vec2(-1.0f, 0.0f)) << "away from it, untouched";
    EXPECT_EQ(autoplay::keepClear({1.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}, water), glm::vec2(1.0f, 0.0f))
        << "far off, untouched";
}

}  // namespace
