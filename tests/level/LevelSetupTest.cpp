/*
 * Builds small scenes in a test world and checks what the level code makes of them. For
 * LevelManager a test first stores a level number, then calls build(), which registers and loads a
 * scene of numbered roots and spawns, and afterwards reads the active root, the camera, the fog
 * and the player's place. WheelMover and KeepAcrossScenes are tested on nodes of their own,
 * without that scene.
 */
#include "level/KeepAcrossScenes.h"
#include "level/LevelManager.h"
#include "level/WheelMover.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr int kLevels = 30;
constexpr float kAuthoredFar = 250.0f;

struct LevelSetupTest : testing_support::EngineTest {
    // Each build() sets these three again, so a test that builds in a loop must read them after
    // the call and not keep them from the round before.
    LevelManager* manager = nullptr;
    SceneNode* player = nullptr;
    Camera* camera = nullptr;

    // The smallest level scene: 30 empty roots and spawns, a player with a camera.
    void build(std::function<void(LevelManager&)> tweak = {}) {
        // The lambda holds references to build()'s own argument, so the scene has to be loaded
        // before build() returns and must not be loaded by name later.
        world().registerScene("Level", [&](World& w) {
            player = &w.createNode("Player");
            player->setPosition({100.0f, 0.0f, 0.0f});
            camera = &w.createNode("Camera", player).addComponent<Camera>();
            camera->farClipPlane = kAuthoredFar;
            auto& m = w.createNode("Manager").addComponent<LevelManager>();
            for (int i = 1; i <= kLevels; ++i) {
                auto& root = w.createNode("Level" + std::to_string(i));
                // Roots start inactive so that an active one shows which level the manager chose.
                root.setActive(false);
                m.Levels.emplace_back(root);
                auto& spawn = w.createNode("Spawn" + std::to_string(i));
                // The spawn's x is its level number, so the player's position alone tells which
                // spawn was used.
                spawn.setPosition({static_cast<float>(i), 1.0f, 0.0f});
                spawn.setRotation(glm::angleAxis(glm::radians(10.0f * i), glm::vec3(0, 1, 0)));
                m.playerSpawns.emplace_back(spawn);
            }
            m.Player = *player;
            m.respawnPlayer = true;
            m.cam = *camera;
            // Runs after the defaults are set, so a test can override any of them.
            if (tweak) tweak(m);
            manager = &m;
        });
        world().loadSceneNow("Level");
        frames(1);
    }
    // Relies on findByName passing over inactive nodes: all 30 roots exist in the scene, and only
    // the one switched on should be found.
    bool levelActive(int n) { return world().findByName("Level" + std::to_string(n)) != nullptr; }
};

// Same rotation either sign (q and -q turn alike).
void expectRotation(const glm::quat& got, const glm::quat& want) {
    // The dot product of unit quaternions is the cosine of half the angle between them, so this
    // tolerance lets through about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(got, want)), 1.0f, 1e-5f) << "w " << got.w << " x " << got.x << " y " << got.y
                                                             << " z " << got.z;
}

TEST_F(LevelSetupTest, BuildsTheStoredLevelWithGroupAtmosphereAtItsSpawn) {
    struct Case {
        int level;
        float farClip;
        bool fog;
        float spawnW, spawnY;  // the spawn's turn about Y (10 degrees a level) as a quaternion
    };
    // Levels 11 and 20 are the ends of the foggy group, and 10 and 21 lie just outside it. The
    // spawn parts are the cosine and sine of half the turn: level 15 turns 150 degrees, so w = cos
    // 75 = 0.2588 and y = sin 75 = 0.9659.
    const Case cases[] = {
        {15, LevelManager::kGroup2FarClip, true, 0.25881905f, 0.96592583f},
        {11, 70.0f, true, 0.57357644f, 0.81915204f},
        {20, 70.0f, true, -0.17364818f, 0.98480775f},
        {10, kAuthoredFar, false, 0.64278761f, 0.76604444f},
        {21, kAuthoredFar, false, -0.25881905f, 0.96592583f},
        {1, kAuthoredFar, false, 0.99619470f, 0.08715574f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Must come before build(), since the manager takes its level from the store while the
        // scene starts.
        store().setInt(keys::level, c.level);
        build();
        EXPECT_TRUE(levelActive(c.level));
        // Looks at the level before, or at level 2 when there is none before.
        EXPECT_FALSE(levelActive(c.level == 1 ? 2 : c.level - 1));
        EXPECT_EQ(manager->curLevel, c.level);
        EXPECT_FLOAT_EQ(camera->farClipPlane, c.farClip);
        EXPECT_EQ(world().sceneSettings().fog, c.fog);
        EXPECT_EQ(player->position(), glm::vec3(static_cast<float>(c.level), 1.0f, 0.0f));
        expectRotation(player->rotation(), glm::quat(c.spawnW, 0.0f, c.spawnY, 0.0f));
        EXPECT_TRUE(logged().contains("level " + std::to_string(c.level)));
    }
}

TEST_F(LevelSetupTest, TestLevelBecomesTheStoredLevel) {
    build([](LevelManager& m) {
        m.testLevel = true;
        m.testLevelNum = 7;
    });
    EXPECT_TRUE(levelActive(7));
    EXPECT_EQ(store().getInt(keys::level), 7);
    EXPECT_TRUE(store().hasKey(keys::sword2Unlock)) << "the record writes all its keys";
}

TEST_F(LevelSetupTest, WithoutRespawnThePlayerStaysButTheLevelIsBuilt) {
    store().setInt(keys::level, 4);
    build([](LevelManager& m) { m.respawnPlayer = false; });
    EXPECT_EQ(player->position(), glm::vec3(100.0f, 0.0f, 0.0f));
    EXPECT_TRUE(levelActive(4));
}

TEST_F(LevelSetupTest, OutOfRangeStoredLevelBuildsTheNearestLevel) {
    struct Case {
        int stored;
        int built;
        bool spawns;  // without spawn points (no respawn) the range is the level list's alone
    };
    // Covers both ends of the range, one step outside and far outside: 31 and 99 give 30, 0 and -3
    // give 1.
    for (const Case c : {Case{99, 30, true}, Case{31, 30, true}, Case{0, 1, true}, Case{-3, 1, true},
                         Case{99, 30, false}, Case{0, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.stored << (c.spawns ? " with spawns" : " without spawns"));
        store().setInt(keys::level, c.stored);
        build([&](LevelManager& m) {
            if (c.spawns) return;
            m.playerSpawns.clear();
            m.respawnPlayer = false;
        });
        EXPECT_TRUE(levelActive(c.built));
        EXPECT_EQ(manager->curLevel, c.built);
        EXPECT_TRUE(logged().contains(
            fmt::format("level {} is out of range 1..30; building level {}", c.stored, c.built)));
        const glm::vec3 spawned(static_cast<float>(c.built), 1.0f, 0.0f);
        EXPECT_EQ(player->position(), c.spawns ? spawned : glm::vec3(100.0f, 0.0f, 0.0f));
    }
}

TEST_F(LevelSetupTest, WheelMoverTurnsPerFrameAboutEachChosenAxis) {
    auto& wheel = world().createNode("Wheel");
    auto& mover = wheel.addComponent<WheelMover>();
    mover.X = true;
    // Y stays off, yet the expected rotation has a small y part (-0.015), because turns about X
    // and Z combine into one that leans slightly about Y.
    mover.Z = true;
    mover.direction = -1.0f;
    frames(2);
    // -10 degrees about X then about Z, twice over.
    expectRotation(wheel.localRotation(), glm::quat(0.9697309f, -0.1723291f, -0.0150768f, -0.1723291f));
}

TEST_F(LevelSetupTest, KeepAcrossScenesKeepsTheFirstAndDropsLaterCopies) {
    // The flag is static and outlives a scene, so it is cleared before and after the test to keep
    // the result independent of test order.
    KeepAcrossScenes::created = false;
    world().registerScene("Menu", [](World& w) { w.createNode("Music").addComponent<KeepAcrossScenes>(); });
    world().registerScene("Other", [](World& w) { w.createNode("Other"); });
    world().loadSceneNow("Menu");
    world().loadScene("Other");
    frames(1);
    world().loadScene("Menu");
    frames(2);  // the copy's destroy lands at the end of the frame after the load
    std::vector<SceneNode*> music;
    // Counts the roots rather than looking up one by name, since a lookup would not reveal a
    // second copy.
    for (auto* root : world().roots())
        if (root->name() == "Music") music.push_back(root);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(logged().count("Dont destroy : Music"), 2);
    KeepAcrossScenes::created = false;
}

}  // namespace
