// Exploring a real level's navigation mesh for enemies not yet seen.
#include "autoplay/Tour.h"

#include "autoplay/Route.h"
#include "content/levels/LevelLibrary.h"
#include "content/levels/LevelNavigation.h"
#include "platform/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(TourTest, SpotsCoverTheLevelAreReachableAndEachIsVisitedOnceARound) {
    const content::LevelData& level = content::levelLibrary()[0];
    const auto mesh = content::buildLevelNavMesh(level);
    ASSERT_TRUE(mesh);
    autoplay::Tour tour;
    tour.plan(*mesh, level.groundSize, level.spawn);
    const auto& spots = tour.spots();
    ASSERT_GT(spots.size(), 20u);

    glm::vec2 low{1e9f}, high{-1e9f};
    std::vector<glm::vec3> corners;
    for (const glm::vec3& s : spots) {
        EXPECT_TRUE(mesh->findPath(level.spawn, s, corners)) << s.x << ", " << s.z;
        low = glm::min(low, glm::vec2(s.x, s.z));
        high = glm::max(high, glm::vec2(s.x, s.z));
    }
    // Level 1's yard is walled in at 28 m from the centre.
    EXPECT_LT(low.x, -15.0f);
    EXPECT_LT(low.y, -15.0f);
    EXPECT_GT(high.x, 15.0f);
    EXPECT_GT(high.y, 15.0f);

    // Walking straight to each spot in turn visits every one before any comes again.
    std::set<std::pair<float, float>> goals;
    glm::vec3 feet = level.spawn;
    for (;;) {
        const auto next = tour.next(feet);
        ASSERT_TRUE(next);
        if (!goals.insert({next->x, next->z}).second) break;  // the second round has begun
        feet = *next;
    }
    EXPECT_LE(goals.size(), spots.size());
    EXPECT_GT(goals.size(), spots.size() / 2) << "most spots are goals; some are passed on the way";
    const auto again = tour.next(feet);
    ASSERT_TRUE(again);
    EXPECT_GT(engine::planeDistance(*again, feet), autoplay::kTourVisited) << "a new round leads away from here";
}

TEST(TourTest, ASpotGivenUpIsNotTheNextGoal) {
    const content::LevelData& level = content::levelLibrary()[0];
    const auto mesh = content::buildLevelNavMesh(level);
    autoplay::Tour tour;
    tour.plan(*mesh, level.groundSize, level.spawn);
    const auto first = tour.next(level.spawn);
    ASSERT_TRUE(first);
    tour.skip();
    const auto second = tour.next(level.spawn);
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);
}

}  // namespace
