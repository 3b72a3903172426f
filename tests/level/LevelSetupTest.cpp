#include "level/KeepAcrossScenes.h"
#include "level/LevelManager.h"
#include "level/WheelMover.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr int kLevels = 30;
constexpr float kAuthoredFar = 250.0f;

struct LevelSetupTest : testing_support::EngineTest {
    LevelManager* manager = nullptr;
    SceneNode* player = nullptr;
    Camera* camera = nullptr;

    // The smallest level scene: 30 empty roots and spawns, a player with a camera.
    void build(std::function<void(LevelManager&)> tweak = {}) {
        world().registerScene("Level", [&](World& w) {
            player = &w.createNode("Player");
            player->setPosition({100.0f, 0.0f, 0.0f});
            camera = &w.createNode("Camera", player).addComponent<Camera>();
            camera->farClipPlane = kAuthoredFar;
            auto& m = w.createNode("Manager").addComponent<LevelManager>();
            for (int i = 1; i <= kLevels; ++i) {
                auto& root = w.createNode("Level" + std::to_string(i));
                root.setActive(false);
                m.Levels.emplace_back(root);
                auto& spawn = w.createNode("Spawn" + std::to_string(i));
                spawn.setPosition({static_cast<float>(i), 1.0f, 0.0f});
                spawn.setRotation(glm::angleAxis(glm::radians(10.0f * i), glm::vec3(0, 1, 0)));
                m.playerSpawns.emplace_back(spawn);
            }
            m.Player = *player;
            m.respawnPlayer = true;
            m.cam = *camera;
            if (tweak) tweak(m);
            manager = &m;
        });
        world().loadSceneNow("Level");
        frames(1);
    }
    bool levelActive(int n) { return world().findByName("Level" + std::to_string(n)) != nullptr; }
};

TEST_F(LevelSetupTest, BuildsTheStoredLevelWithGroupAtmosphere) {
    struct Case {
        int level;
        float farClip;
        bool fog;
    };
    for (const Case c : {Case{15, LevelManager::kGroup2FarClip, true}, Case{11, 70.0f, true}, Case{20, 70.0f, true},
                         Case{10, kAuthoredFar, false}, Case{21, kAuthoredFar, false}, Case{1, kAuthoredFar, false}}) {
        SCOPED_TRACE(c.level);
        store().setInt(keys::level, c.level);
        build();
        EXPECT_TRUE(levelActive(c.level));
        EXPECT_FALSE(levelActive(c.level == 1 ? 2 : c.level - 1));
        EXPECT_EQ(manager->curLevel, c.level);
        EXPECT_FLOAT_EQ(camera->farClipPlane, c.farClip);
        EXPECT_EQ(world().sceneSettings().fog, c.fog);
        EXPECT_EQ(player->position(), glm::vec3(static_cast<float>(c.level), 1.0f, 0.0f));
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
    store().setInt(keys::level, 99);
    build();
    EXPECT_TRUE(levelActive(30));
    EXPECT_EQ(manager->curLevel, 30);
    EXPECT_TRUE(logged().contains("level 99 is out of range 1..30; building level 30"));
}

TEST_F(LevelSetupTest, WheelMoverTurnsPerFrameAboutEachChosenAxis) {
    auto& wheel = world().createNode("Wheel");
    auto& mover = wheel.addComponent<WheelMover>();
    mover.X = true;
    mover.Z = true;
    mover.direction = -1.0f;
    frames(2);
    const glm::quat step = glm::angleAxis(glm::radians(-10.0f), glm::vec3(1, 0, 0)) *
                           glm::angleAxis(glm::radians(-10.0f), glm::vec3(0, 0, 1));
    const glm::quat expected = step * step;
    const glm::quat got = wheel.localRotation();
    EXPECT_NEAR(std::abs(glm::dot(got, expected)), 1.0f, 1e-5f);
}

TEST_F(LevelSetupTest, KeepAcrossScenesKeepsTheFirstAndDropsLaterCopies) {
    KeepAcrossScenes::created = false;
    world().registerScene("Menu", [](World& w) { w.createNode("Music").addComponent<KeepAcrossScenes>(); });
    world().registerScene("Other", [](World& w) { w.createNode("Other"); });
    world().loadSceneNow("Menu");
    world().loadScene("Other");
    frames(1);
    world().loadScene("Menu");
    frames(2);  // the copy's destroy lands at the end of the frame after the load
    std::vector<SceneNode*> music;
    for (auto* root : world().roots())
        if (root->name() == "Music") music.push_back(root);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(logged().count("Dont destroy : Music"), 2);
    KeepAcrossScenes::created = false;
}

}  // namespace
