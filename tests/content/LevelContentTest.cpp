// The shipped levels played in the real level scene: their missions,
// tutorial and companion wired as the level files say.

#include "content/CharacterModels.h"
#include "content/levels/LevelChecks.h"
#include "content/levels/LevelLibrary.h"
#include "level/EnemyLeft.h"
#include "level/GameManager.h"
#include "level/MissionAI.h"
#include "level/PlayerFollower.h"
#include "level/Tutorial.h"
#include "platform/kits/KitNpc.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/render/ModelView.h"
#include "platform/render/Primitive.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <vector>

using namespace engine;
using content::levelLibrary;

namespace {

// Plays shipped levels in the level scene. A test calls play first, since the helpers that look up
// nodes or the game manager need the scene running; data reads the level file's side, which the
// tests compare with what the scene does.
struct LevelContentTest : testing_support::EngineTest {
    // The level and its unlock are stored before the scene starts, so that the scene comes up with
    // them already in place.
    void play(int level) {
        store().setInt(keys::level, level);
        store().setInt(keys::levelUnlock, level);
        startScene("GamePlay");
        frames(2);
    }
    // Levels count from 1 and the library from 0, so level 12 is entry 11. A level of 0 would wrap
    // to a huge index, which is why tests assert on the result of a search before using it.
    const content::LevelData& data(int level) { return levelLibrary()[static_cast<std::size_t>(level - 1)]; }
    SceneNode& player() { return at("Player"); }
    // Feet at a point: the player's node stands a metre above them.
    void standAt(glm::vec3 feet) {
        player().setPosition(feet + glm::vec3(0.0f, 1.0f, 0.0f));
        // Gives triggers at the new place frames in which to notice the player.
        frames(2);
    }
    GameManager& gm() { return *GameManager::instance.get(); }
    // For waits longer than a standing player lives under fire.
    void holdFire(int level) { at("Levels/Level" + std::to_string(level) + "/Enemies").setActive(false); }
    // Searching by kind keeps the tests independent of where a mission sits in the library. The
    // result is 0 when no level has that kind.
    int firstLevelWith(Mission kind) {
        for (const auto& level : levelLibrary())
            if (level.mission.kind == kind) return level.number;
        return 0;
    }
};

// Walks the subtree depth first, the starting node included, and appends to out without clearing
// it. It goes by tag and ignores whether a node is active, so it also counts enemies in levels
// that are switched off.
void collectEnemies(SceneNode& node, std::vector<SceneNode*>& out) {
    if (node.tag() == EnemyLeft::kEnemyTag) out.push_back(&node);
    for (auto* child : node.children()) collectEnemies(*child, out);
}

TEST_F(LevelContentTest, NoTwoEnemiesOfALevelStandWithinTwoMetres) {
    startScene("GamePlay");
    for (const auto& level : levelLibrary()) {
        SCOPED_TRACE(level.number);
        SceneNode* root = world().findByPath(fmt::format("Levels/Level{}", level.number));
        ASSERT_NE(root, nullptr);
        std::vector<SceneNode*> enemies;
        collectEnemies(*root, enemies);
        // Strictly more than the target: a target of 5 needs at least 6 enemies.
        EXPECT_GT(static_cast<int>(enemies.size()), level.killTarget) << "enough enemies to win";
        // Starting b after a compares each pair once and no enemy with itself; 4 enemies give 6
        // pairs.
        for (std::size_t a = 0; a < enemies.size(); ++a)
            for (std::size_t b = a + 1; b < enemies.size(); ++b)
                EXPECT_GE(glm::distance(enemies[a]->position(), enemies[b]->position()), content::kMinEnemySpacing)
                    << enemies[a]->name() << " and " << enemies[b]->name();
    }
}

// Every level's content plays its first seconds without a content error (the
// fixture fails on any error line): missions set up, waits run, nothing unset.
TEST_F(LevelContentTest, EveryLevelStartsCleanly) {
    for (const auto& level : levelLibrary()) {
        SCOPED_TRACE(level.file);
        play(level.number);
        runSeconds(3.0);
        EXPECT_EQ(world().activeSceneName(), "GamePlay");
        // Standing at the start for three seconds must neither win nor lose the level.
        EXPECT_FALSE(gm().isOver || gm().isCompleted);
        ASSERT_NE(NavMeshSurface::active.get(), nullptr);
        EXPECT_EQ(NavMeshSurface::active->node().name(), fmt::format("Level{}", level.number));
        EXPECT_TRUE(NavMeshSurface::active->keptMeshUsed()) << "the build's bake of this level is loaded, not rebuilt";
    }
}

TEST_F(LevelContentTest, OnlyThePlayedLevelBuildsItsNavigationMesh) {
    play(12);
    ASSERT_NE(NavMeshSurface::active.get(), nullptr);
    EXPECT_EQ(&NavMeshSurface::active->node(), &at("Levels/Level12"));
    ASSERT_NE(NavMeshSurface::active->mesh(), nullptr);
    // The neighbouring level has the surface component but no mesh, so having the component does
    // not by itself cause a build.
    EXPECT_EQ(at("Levels/Level13").getComponent<NavMeshSurface>()->mesh(), nullptr);
}

// A scene of thirty levels builds the one played; the others are bare roots
// until something looks inside, and what it finds is the level, switched off.
TEST_F(LevelContentTest, OnlyThePlayedLevelIsBuiltAtTheStart) {
    play(12);
    // This loop has to come before the lookup of Level13 below, because that lookup fills the
    // level in and its root would no longer be bare.
    for (const SceneNode* root : at("Levels").children()) {
        SCOPED_TRACE(root->name());
        const bool played = root->name() == "Level12";
        EXPECT_EQ(root->activeSelf(), played);
        EXPECT_EQ(root->children().empty(), !played);
        EXPECT_EQ(root->components().empty(), !played);
    }
    const SceneNode& npc = at("Levels/Level13/Enemies/Npc1");
    EXPECT_FALSE(npc.activeInHierarchy());
    EXPECT_NE(npc.getComponent<KitNpc>(), nullptr);
    // Looking inside creates the nodes and components but still not the navigation mesh.
    EXPECT_EQ(at("Levels/Level13").getComponent<NavMeshSurface>()->mesh(), nullptr);
    for (const SceneNode* enemy : world().findAllByTag(EnemyLeft::kEnemyTag))
        EXPECT_FALSE(enemy->isDescendantOf(at("Levels/Level13"))) << "the level looked into stays out of play";
}

TEST_F(LevelContentTest, FirstLevelTutorialRunsOnItsTriggersInOrder) {
    play(1);
    const auto& steps = data(1).tutorial;
    ASSERT_EQ(steps.size(), 9u);
    auto& tutorial = *at("Levels/Level1/Tutorial").getComponent<Tutorial>();
    EXPECT_TRUE(at("HUD/GamePlayPanel/Tutorial/Step1").activeSelf());
    // standAt takes the feet, so this gives the bottom of the volume: one 2 metres high centred at
    // y = 1 gives y = 0.
    auto feetOf = [&](std::size_t k) { return steps[k].volume.centre - glm::vec3(0.0f, steps[k].volume.size.y * 0.5f, 0.0f); };
    // Index 4 is the fifth step, entered while the first is still waiting, so the count must stay
    // at 0.
    standAt(feetOf(4));  // out of order: nothing
    EXPECT_EQ(tutorial.count, 0);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE(steps[k].step);
        standAt(feetOf(k));
        EXPECT_EQ(tutorial.count, static_cast<int>(k) + 1);
        // Runs after the last step too, so completion is read 1.1 seconds after the ninth trigger.
        runSeconds(1.1);
    }
    EXPECT_TRUE(gm().isCompleted);
    EXPECT_FALSE(at("HUD/GamePlayPanel/Tutorial/Step9").activeSelf());
}

TEST_F(LevelContentTest, CarMissionUnlocksTheCarThenGettingInCompletes) {
    const int level = firstLevelWith(Mission::Mission2);
    ASSERT_NE(level, 0);
    play(level);
    const glm::vec3 car = *data(level).mission.car;
    // Beside the car: half its width from the centre, then 0.8 metres clear of its side.
    const glm::vec3 side = car + glm::vec3(content::kCarSize.x * 0.5f + 0.8f, 0.0f, 0.0f);
    standAt(side);  // the door is locked for the first half second
    EXPECT_FALSE(gm().isCompleted);
    // The player leaves and returns, so that the second visit is a fresh arrival after the lock
    // has run out; 0.6 seconds outlasts the half second.
    standAt(data(level).spawn);
    runSeconds(0.6);
    standAt(side);
    EXPECT_TRUE(gm().isCompleted);
    EXPECT_TRUE(logged().contains("Mission DOne"));
}

TEST_F(LevelContentTest, BombMissionPlantsAtItsPointAndSparesAPlayerWhoRuns) {
    const int level = firstLevelWith(Mission::Mission5);
    ASSERT_NE(level, 0);
    play(level);
    // Comes after play, since it looks up the level's nodes in the running scene. The fuse and the
    // settling time would otherwise be spent under fire.
    holdFire(level);
    const glm::vec3 place = *data(level).mission.bombPlace;
    standAt(place);
    auto& mission = *at("Levels/Level" + std::to_string(level) + "/Mission").getComponent<MissionAI>();
    EXPECT_TRUE(mission.once);
    ASSERT_NE(mission.plantedBomb(), nullptr);
    // Back to the spawn point before the fuse runs out, which is what lets the player survive the
    // blast.
    standAt(data(level).spawn);
    runSeconds(MissionAI::kBombFuse + 0.5);
    EXPECT_EQ(mission.plantedBomb(), nullptr);
    SceneNode& barrel = *at("Levels/Level" + std::to_string(level) + "/Mission/Debris").children().front();
    // Taken about half a second after the blast, with the barrel already thrown. The check that
    // follows therefore measures movement still going on, not the distance from where it first
    // stood.
    const glm::vec3 before = barrel.position();
    runSeconds(0.5);
    EXPECT_GT(glm::distance(barrel.position(), before), 0.1f) << "the blast throws the debris";
    // Completion is checked after this wait, which also gives the debris time to come down.
    runSeconds(MissionAI::kBlastSettle);
    EXPECT_GT(barrel.position().y, 0.0f) << "thrown, it still lands on the ground";
    EXPECT_TRUE(gm().isCompleted);
    EXPECT_FALSE(gm().isOver);
}

TEST_F(LevelContentTest, KillMissionCountsItsMarkedSoldiers) {
    const int level = firstLevelWith(Mission::Mission3);
    ASSERT_NE(level, 0);
    play(level);
    auto& mission = *at("Levels/Level" + std::to_string(level) + "/Mission").getComponent<MissionAI>();
    int targets = 0;
    // Adds the flag as 0 or 1, which makes the sum the number of marked soldiers in the level
    // file.
    for (const auto& e : data(level).enemies) targets += e.target;
    EXPECT_EQ(mission.enemiesToKill, targets);
    EXPECT_FALSE(at("HUD/GamePlayPanel/Controls/Movement").activeSelf());
    // Targets come first among the soldiers in the shipped files.
    for (int k = 1; k <= targets; ++k) {
        // Relies on the numbering of the nodes following the order of the soldiers in the file, so
        // Npc1 up to the target count are the marked ones. The 100 damage is enough to kill one.
        at(fmt::format("Levels/Level{}/Enemies/Npc{}", level, k)).getComponent<KitNpc>()->applyDamage(100);
        frames(2);
        // Goes down by one for each death: with three targets it reads 2, 1, 0.
        EXPECT_EQ(mission.enemiesToKill, targets - k);
    }
    EXPECT_TRUE(gm().isCompleted);
}

TEST_F(LevelContentTest, CountdownLevelEndsInGameOverUnlessTheGoalIsReached) {
    const int level = firstLevelWith(Mission::Mission4);
    ASSERT_NE(level, 0);
    play(level);
    holdFire(level);
    EXPECT_TRUE(at("HUD/GamePlayPanel/MissionTimer").activeSelf());
    // A minute of the countdown passes before the goal is reached, so the level must still be open
    // by then.
    runSeconds(60.0);
    const auto& goal = *data(level).mission.goal;
    standAt(goal.centre - glm::vec3(0.0f, goal.size.y * 0.5f, 0.0f));
    EXPECT_TRUE(gm().isCompleted);
    // Brings the time played to about 130 seconds; with the goal reached, the countdown must not
    // turn the win into a game over.
    runSeconds(70.0);
    EXPECT_FALSE(gm().isOver);
}

TEST_F(LevelContentTest, ALevelsOwnDeathVolumeEndsIt) {
    int level = 0;
    for (const auto& l : levelLibrary())
        if (!l.deathVolumes.empty()) {
            level = l.number;
            break;
        }
    ASSERT_NE(level, 0);
    play(level);
    const auto& pool = data(level).deathVolumes.front();
    // The feet go to the bottom of the volume, which places the player's body inside it.
    standAt(pool.centre - glm::vec3(0.0f, pool.size.y * 0.5f, 0.0f));
    EXPECT_TRUE(gm().isOver);
}

TEST_F(LevelContentTest, CompanionComesToThePlayer) {
    int level = 0;
    for (const auto& l : levelLibrary())
        if (l.companion) {
            level = l.number;
            break;
        }
    ASSERT_NE(level, 0);
    play(level);
    SceneNode& body = at("Levels/Level" + std::to_string(level) + "/Companion");
    auto& mate = *body.getComponent<PlayerFollower>();
    // A soldier of ours: its own model, not an enemy's, walking on the soldier's clips.
    const auto* view = body.getComponent<ModelView>();
    auto* animator = body.getComponent<Animator>();
    ASSERT_TRUE(view && view->model && animator);
    // Compares the model objects themselves, so the companion must use the very model the library
    // hands out under that name.
    EXPECT_EQ(view->model, content::gameModel(world(), "companion"));
    EXPECT_NE(view->model, content::gameModel(world(), "soldier"));
    EXPECT_EQ(animator->rig, view->model->rig);
    EXPECT_FALSE(body.getComponent<Primitive>());
    bool walked = false;
    // Steps one frame at a time for at most 240 frames, about 4 seconds, and stops early once the
    // companion is near.
    for (int frame = 0; frame < 240 && !mate.isNear; ++frame) {
        frames(1);
        // Remembers a single sighting, because the walk is over by the time the loop ends. The
        // speed must also exceed 1, so entering the Move state without really moving does not
        // count.
        walked = walked || (animator->currentState() == "Move" && animator->GetFloat("Speed") > 1.0f);
    }
    EXPECT_TRUE(walked) << "it walks on its way to the player";
    // More time in case the 240 frames ran out before it arrived; if it was already near, it must
    // still be near afterwards.
    runSeconds(4.0);
    EXPECT_TRUE(mate.isNear);
    // Leaves the animator time to go from walking back to Idle.
    runSeconds(0.5);
    EXPECT_EQ(animator->currentState(), "Idle") << "arrived, it stands";
    // Half a metre of slack on the arrival distance.
    EXPECT_LE(glm::distance(mate.node().position(), player().position()), PlayerFollower::kArriveDistance + 0.5f);
}

}  // namespace
