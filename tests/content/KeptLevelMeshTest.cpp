// The levels' meshes as the build bakes them, against the level files as
// they stand: every level start must find its own mesh, current, and get the
// answers a fresh build gives.
#include "content/levels/LevelLibrary.h"
#include "content/levels/LevelNavigation.h"
#include "platform/navigation/KeptNavMesh.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

using namespace content;

namespace {

// Levels whose fresh build the kept mesh is compared with, one of each group.
constexpr int kCompared[] = {1, 15, 30};

TEST(KeptLevelMeshTest, EveryLevelHasACurrentKeptMeshInTheBuild) {
    for (const LevelData& level : levelLibrary()) {
        const auto path = keptNavMeshPath(navMeshDirectory(), level);
        const engine::KeptNavMesh kept = engine::loadKeptNavMesh(path, levelNavMeshKey(level));
        EXPECT_NE(kept.mesh, nullptr) << path << ": " << kept.detail;
    }
}

TEST(KeptLevelMeshTest, AKeptLevelMeshAnswersAsAFreshBuildDoes) {
    for (int number : kCompared) {
        const LevelData& level = levelLibrary()[static_cast<std::size_t>(number - 1)];
        SCOPED_TRACE(level.file);
        const engine::KeptNavMesh kept =
            engine::loadKeptNavMesh(keptNavMeshPath(navMeshDirectory(), level), levelNavMeshKey(level));
        ASSERT_NE(kept.mesh, nullptr) << kept.detail;
        const auto fresh = buildLevelNavMesh(level);
        EXPECT_EQ(kept.mesh->polygonCount(), fresh->polygonCount());

        std::vector<glm::vec3> places;
        for (const EnemySpec& e : level.enemies) places.push_back(e.position);
        for (const PickupSpec& p : level.pickups) places.push_back(p.position);
        int reached = 0;
        for (const glm::vec3& to : places) {
            std::vector<glm::vec3> a, b;
            const bool way = kept.mesh->findPath(level.spawn, to, a);
            EXPECT_EQ(way, fresh->findPath(level.spawn, to, b));
            EXPECT_EQ(a, b);
            reached += way;
        }
        EXPECT_GT(reached, 0);
        constexpr float kGrid = 4.0f;  // metres
        for (float x = -level.groundSize.x / 2; x <= level.groundSize.x / 2; x += kGrid)
            for (float z = -level.groundSize.y / 2; z <= level.groundSize.y / 2; z += kGrid) {
                const glm::vec3 p{x, 0.0f, z};
                glm::vec3 a{0.0f}, b{0.0f};
                EXPECT_EQ(kept.mesh->nearestWalkable(p, kGrid, a), fresh->nearestWalkable(p, kGrid, b));
                EXPECT_EQ(a, b);
                float ha = 0.0f, hb = 0.0f;
                EXPECT_EQ(kept.mesh->surfaceHeight(p, ha), fresh->surfaceHeight(p, hb));
                EXPECT_EQ(ha, hb);
            }
    }
}

}  // namespace
