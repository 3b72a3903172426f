/*
 * Checks that a viewport point becomes an offset from the map's centre: on a map 200 wide, x = 1.5
 * gives (1.5 - 0.5) * 200 = 200. The depth is dropped.
 */
#include "combat/MiniMapUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(MiniMapUtilsTest, ViewportPointsBecomePositionsFromTheMapsCentre) {
    engine::UiRect map(glm::vec2(200.0f, 100.0f));
    struct Case {
        glm::vec3 viewPoint;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 7.0f}, {0.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, 0.0f}, {-100.0f, -50.0f, 0.0f}},
        {{1.0f, 1.0f, 0.0f}, {100.0f, 50.0f, 0.0f}},
        {{1.5f, -0.25f, 0.0f}, {200.0f, -75.0f, 0.0f}},  // outside: not clamped
    };
    for (const Case& c : cases)
        EXPECT_EQ(MiniMapUtils::CalculateMiniMapPosition(c.viewPoint, map), c.expected);
}

}  // namespace
