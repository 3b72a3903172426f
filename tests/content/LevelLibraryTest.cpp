/*
 * Tests the level set from two sides: the loaded levels against the rules of play, and the loader
 * against damaged files. The fixture's tests loop over the one array that levelLibrary() returns
 * and only read it, so they can run in any order. Walkability is judged on a navigation mesh built
 * afresh for each level, while spacing, spawn and variety are judged from the level data alone.
 * The last test needs no fixture: it damages copies in a temporary directory and matches the text
 * of the error that loadLevels throws.
 */
#include "content/levels/LevelChecks.h"
#include "content/levels/LevelLibrary.h"
#include "content/levels/LevelNavigation.h"

#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

using namespace content;

namespace {

// Every level file as shipped: read, checked, and walked on its navigation mesh.
class LevelLibraryTest : public ::testing::Test {
protected:
    static const std::array<LevelData, kLevelCount>& levels() { return levelLibrary(); }
};

// Only findPath's verdict counts here; the corners it fills in are thrown away.
bool reachable(const engine::NavMesh& mesh, glm::vec3 from, glm::vec3 to) {
    std::vector<glm::vec3> corners;
    return mesh.findPath(from, to, corners);
}

TEST_F(LevelLibraryTest, EveryLevelCanBeWonOnFoot) {
    for (const LevelData& level : levels()) {
        SCOPED_TRACE(level.file);
        auto mesh = buildLevelNavMesh(level);
        // Every enemy is a fight the player can walk to, and its rounds stay on the mesh.
        for (std::size_t i = 0; i < level.enemies.size(); ++i) {
            const EnemySpec& e = level.enemies[i];
            EXPECT_TRUE(reachable(*mesh, level.spawn, e.position)) << "enemies[" << i << "]";
            // Patrol points are tried from the enemy's own position, which the check above has
            // already tied to the spawn.
            for (std::size_t k = 0; k < e.patrol.size(); ++k)
                EXPECT_TRUE(reachable(*mesh, e.position, e.patrol[k])) << "enemies[" << i << "].patrol[" << k << "]";
        }
        const MissionSpec& m = level.mission;
        if (m.goal) {
            // Paths run along the floor, so the target is the middle of the volume's bottom face:
            // a centre at y 1.5 with height 3 gives y 0.
            EXPECT_TRUE(reachable(*mesh, level.spawn, m.goal->centre - glm::vec3(0.0f, m.goal->size.y * 0.5f, 0.0f)));
        }
        if (m.bombPlace) {
            EXPECT_TRUE(reachable(*mesh, level.spawn, *m.bombPlace));
            // The way back to the spawn is a way clear of the blast.
            EXPECT_GT(glm::distance(level.spawn, *m.bombPlace), MissionAI::kBlastSafeDistance);
        }
        if (m.car) {
            // The target lies a full kCarSize.x along +X from the car's position, not at that
            // position itself.
            EXPECT_TRUE(reachable(*mesh, level.spawn, *m.car + glm::vec3(kCarSize.x, 0.0f, 0.0f))) << "the car's side";
        }
        if (level.companion) {
            EXPECT_TRUE(reachable(*mesh, level.companion->position, level.spawn));
        }
        for (const TutorialStepSpec& s : level.tutorial)
            EXPECT_TRUE(reachable(*mesh, level.spawn, s.volume.centre - glm::vec3(0.0f, s.volume.size.y * 0.5f, 0.0f)))
                << s.step;
        for (const PickupSpec& p : level.pickups) EXPECT_TRUE(reachable(*mesh, level.spawn, p.position));
        EXPECT_TRUE(reachable(*mesh, level.spawn, weaponSpot(level))) << "the kit's weapon";
    }
}

TEST_F(LevelLibraryTest, EnemiesKeepTheirDistanceAndTheSpawnIsSafe) {
    for (const LevelData& level : levels()) {
        SCOPED_TRACE(level.file);
        // With j below i each pair is measured once and no enemy against itself: three enemies
        // give (1,0), (2,0) and (2,1).
        for (std::size_t i = 0; i < level.enemies.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_GE(glm::distance(level.enemies[i].position, level.enemies[j].position), kMinEnemySpacing);
        float ground = -1.0f;
        // A fatal check, because ground means nothing unless a surface was found; a failure also
        // ends the test for the remaining levels.
        ASSERT_TRUE(surfaceBelow(level, level.spawn, ground));
        EXPECT_NEAR(ground, level.spawn.y, kStandTolerance);
        for (const Volume& v : level.deathVolumes) {
            // Per axis, how far the spawn lies beyond the volume's face. One positive axis is
            // enough to be outside: 3 from the centre of a volume 4 wide gives 3 - 2 = 1. Exactly
            // on a face gives 0 and counts as inside.
            const glm::vec3 d = glm::abs(level.spawn - v.centre) - v.size * 0.5f;
            EXPECT_TRUE(d.x > 0.0f || d.y > 0.0f || d.z > 0.0f);
        }
    }
}

TEST_F(LevelLibraryTest, TheLevelsCoverEveryMissionAndTheContentTheyPromise) {
    std::set<Mission> kinds;
    int companions = 0;
    int bombs = 0;
    std::set<std::vector<float>> layouts;
    for (const LevelData& level : levels()) {
        kinds.insert(level.mission.kind);
        companions += level.companion.has_value();
        bombs += level.mission.bombPlace.has_value();
        EXPECT_EQ(level.tutorial.size(), level.number == 1 ? 9u : 0u) << level.file;
        std::vector<float> layout;
        // The fingerprint holds x and z only, so levels differing just in heights count as
        // repeats, while the same pieces listed in another order do not.
        for (const Piece& p : level.geometry) layout.insert(layout.end(), {p.position.x, p.position.z, p.size.x, p.size.z});
        EXPECT_TRUE(layouts.insert(layout).second) << level.file << " repeats another level's layout";
    }
    EXPECT_EQ(kinds.size(), 6u);
    EXPECT_GE(companions, 3);
    EXPECT_GE(bombs, 1);
    // Each group of ten keeps its own ground.
    std::map<int, std::set<std::vector<float>>> grounds;
    for (const LevelData& level : levels())
        grounds[(level.number - 1) / 10].insert({level.groundColor.r, level.groundColor.g, level.groundColor.b});
    for (const auto& [group, colours] : grounds) EXPECT_EQ(colours.size(), 1u) << "group " << group + 1;
    // Only neighbouring groups are compared, so the first and third may share a colour. Each of
    // the three must hold a level, since begin() of an empty set cannot be dereferenced.
    EXPECT_NE(*grounds[0].begin(), *grounds[1].begin());
    EXPECT_NE(*grounds[1].begin(), *grounds[2].begin());
}

TEST(LevelLibraryFilesTest, AMissingOrMisnumberedFileIsNamed) {
    const testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "levels");
    for (int n = 1; n <= kLevelCount; ++n)
        if (n != 30) std::filesystem::copy_file(levelFilePath(dataDirectory(), n), levelFilePath(dir.path(), n));
    struct Case {
        std::function<void()> damage;
        std::string message;
    };
    // The cases run in order on one directory and damage is not undone: level 30 is still missing
    // when level 7 is replaced, and the second message must appear all the same.
    const Case cases[] = {
        {[] {}, "level30.json: (file): cannot be read"},
        {[&] {
             // Level 7 was already copied above, so without overwrite_existing this copy would
             // throw.
             std::filesystem::copy_file(levelFilePath(dataDirectory(), 8), levelFilePath(dir.path(), 7),
                                        std::filesystem::copy_options::overwrite_existing);
         },
         "level07.json: number: is 8, the file is level 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        c.damage();
        try {
            loadLevels(dir.path());
            ADD_FAILURE() << "loaded";
        } catch (const LevelDataError& e) {
            // A substring match, so the error may carry other text around the expected message.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
