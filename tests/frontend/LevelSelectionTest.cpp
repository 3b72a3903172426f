/*
 * Checks which of the thirty levels the selection screen opens for a given store, and what
 * picking, starting and going back do. The fixture builds a bare screen in code: build() notes the
 * padlock options, registers the scenes on its first call and loads "Pick", whose builder reads
 * those options and refills the node lists. The store must be filled before build(), because the
 * expected levels are read straight after the load, with no frame in between. Levels count from 1,
 * while the lists holding their nodes count from 0.
 */
#include "frontend/LevelSelection.h"
#include "platform/animation/Animator.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Image.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A screen of thirty buttons, each with its padlock, previews and a start panel.
struct LevelSelectionTest : testing_support::EngineTest {
    LevelSelection* screen = nullptr;
    std::vector<SceneNode*> locks;
    std::vector<SceneNode*> previews;
    SceneNode* start = nullptr;
    bool multipleLocks = false;
    std::set<int> unassignedPictures;
    bool registered = false;

    void build(bool multiple, std::set<int> unassigned = {}) {
        multipleLocks = multiple;
        unassignedPictures = std::move(unassigned);
        // A test may call build() many times; the scenes are registered once and later calls only
        // load "Pick" again.
        if (!registered) registerScenes();
        world().loadSceneNow("Pick");
    }
    void registerScenes() {
        registered = true;
        world().registerScene("Pick", [this](World& w) {
            // The builder runs at each load, so pointers to the previous screen's nodes must go
            // before new ones are added.
            locks.clear();
            previews.clear();
            screen = &w.createNode("Screen").addComponent<LevelSelection>();
            screen->lockSprite = "lock";
            screen->multipleLocks = multipleLocks;
            for (int level = 1; level <= LevelSelection::kLevelCount; ++level) {
                SceneNode& b = w.createNode("Level" + std::to_string(level));
                screen->levels.push_back(b.addComponent<Button>());
                SceneNode& lock = w.createNode("lock", &b);
                lock.addComponent<Image>();
                locks.push_back(&lock);
                screen->multipleLockSprite.push_back(unassignedPictures.count(level) ? "" : "lock" + std::to_string(level));
                SceneNode& p = w.createNode("Preview" + std::to_string(level));
                previews.push_back(&p);
                screen->MissionsSelection.push_back(p);
            }
            start = &w.createNode("Start");
            // Hidden at first, so that a test can see picking a level bring it up.
            start->setActive(false);
            start->addComponent<Animator>();
            screen->startmission = *start;
        });
        // Bare targets for the screen's two ways out; the tests look only at the name of the
        // active scene.
        world().registerScene("MainMenu", [](World& w) { w.createNode("menu"); });
        world().registerScene("LoadingScene", [](World& w) { w.createNode("loading"); });
    }
    std::set<int> openLevels() {
        std::set<int> open;
        for (int k = 0; k < LevelSelection::kLevelCount; ++k) {
            const bool enabled = screen->levels[static_cast<std::size_t>(k)]->interactable;
            // Open means both: the button takes taps and its padlock is gone.
            EXPECT_EQ(enabled, !locks[static_cast<std::size_t>(k)]->activeSelf()) << "level " << k + 1;
            if (enabled) open.insert(k + 1);
        }
        return open;
    }
};

// Adds from..to, both ends included, to a set that may already hold levels, so calls nest:
// range(21, 25, range(1, 5, {11})) gives 1 to 5, 11 and 21 to 25.
std::set<int> range(int from, int to, std::set<int> more = {}) {
    for (int l = from; l <= to; ++l) more.insert(l);
    return more;
}

// Must differ from every value a case really stores; 0 and -7 are used below as stored progress,
// so neither could mark a missing key.
constexpr int kAbsent = -1000;

TEST_F(LevelSelectionTest, OpensTheUnionOfProgressGroupStartsAndGroupKeys) {
    struct Case {
        const char* what;
        int levelUnlock;  // kAbsent: not stored
        int level;        // kAbsent: not stored
        std::vector<std::pair<int, int>> groupKeys;
        bool multipleLocks;
        std::set<int> unassigned;
        std::set<int> open;
    };
    // Three sources add up. Progress opens 1 to levelUnlock, held to 1..30. A level key of exactly
    // 1 opens its group from the start up to that level, so key 17 gives 11 to 17. With multiple
    // locks, 11 and 21 open if they have a picture, and the current level opens its group up to
    // itself, so 25 gives 21 to 25. A current level that is itself a group start adds nothing, as
    // the cases for 11 and 21 show.
    const Case cases[] = {
        {"fresh install", kAbsent, kAbsent, {}, false, {}, {1}},
        {"fresh install, group-start pictures assigned", kAbsent, kAbsent, {}, true, {}, {1, 11, 21}},
        {"fresh install, no picture for 21", kAbsent, kAbsent, {}, true, {21}, {1, 11}},
        {"all levels", 30, kAbsent, {}, true, {}, range(1, 30)},
        {"beyond the last", 45, kAbsent, {}, false, {}, range(1, 30)},
        {"level17 key", 3, kAbsent, {{17, 1}}, false, {}, range(11, 17, {1, 2, 3})},
        {"a key of 2 is ignored", 3, kAbsent, {{17, 2}}, false, {}, {1, 2, 3}},
        {"two keys of one group", 1, kAbsent, {{13, 1}, {16, 1}}, false, {}, range(11, 16, {1})},
        {"a Combat Field key", 1, kAbsent, {{24, 1}}, false, {}, range(21, 24, {1})},
        // The keys at either end of a group: the first opens two levels, the last the whole group.
        {"the first Royale Battle key", 1, kAbsent, {{12, 1}}, false, {}, {1, 11, 12}},
        {"the last Royale Battle key", 1, kAbsent, {{20, 1}}, false, {}, range(11, 20, {1})},
        {"the first Combat Field key", 1, kAbsent, {{22, 1}}, false, {}, {1, 21, 22}},
        {"the last Combat Field key", 1, kAbsent, {{30, 1}}, false, {}, range(21, 30, {1})},
        {"current level 25 with multiple locks", 5, 25, {}, true, {}, range(21, 25, range(1, 5, {11}))},
        {"current level 25 with no picture for 11", 5, 25, {}, true, {11}, range(21, 25, range(1, 5))},
        {"current level 25, one padlock picture", 5, 25, {}, false, {}, range(1, 5)},
        {"current level 11 adds nothing", 5, 11, {}, true, {11, 21}, range(1, 5)},
        {"current level 21 adds nothing", 5, 21, {}, true, {11, 21}, range(1, 5)},
        {"current level 20", 2, 20, {}, true, {11, 21}, range(11, 20, {1, 2})},
        {"an edited store at 0", 0, kAbsent, {}, false, {}, {1}},
        {"a negative unlock still opens level 1", -7, kAbsent, {}, false, {}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().deleteAll();
        if (c.levelUnlock != kAbsent) store().setInt(keys::levelUnlock, c.levelUnlock);
        if (c.level != kAbsent) store().setInt(keys::level, c.level);
        for (auto [n, v] : c.groupKeys) store().setInt(keys::levelKey(n), v);
        build(c.multipleLocks, c.unassigned);
        EXPECT_EQ(openLevels(), c.open);
    }
}

TEST_F(LevelSelectionTest, ClosedButtonsGetTheirPadlockPicture) {
    store().setInt(keys::levelUnlock, 2);
    build(false);
    // Index 2 is level 3, the first one closed when progress stands at 2.
    EXPECT_EQ(locks[2]->getComponent<Image>()->picture, "lock");
    EXPECT_EQ(locks[0]->getComponent<Image>()->picture, "");  // open levels are left alone

    build(true, {7});
    EXPECT_EQ(locks[2]->getComponent<Image>()->picture, "lock3");
    EXPECT_EQ(locks[6]->getComponent<Image>()->picture, "");  // unassigned: no picture
}

TEST_F(LevelSelectionTest, ResetsTheTimeScaleWhenCreated) {
    world().setTimeScale(0.0);
    build(false);
    EXPECT_EQ(world().timeScale(), 1.0);
}

TEST_F(LevelSelectionTest, PickingShowsOnePreviewAndStoresTheLevelAtOnce) {
    store().setInt(keys::levelUnlock, 30);
    build(false);
    screen->btnSelectLevel(3);
    screen->btnSelectLevel(12);
    EXPECT_TRUE(start->activeSelf());
    // j is the index from 0 of the picked level, while mylevelselect and the stored key keep the
    // number from 1.
    EXPECT_EQ(screen->j, 11);
    EXPECT_EQ(screen->mylevelselect, 12);
    // Going through all thirty also proves that the preview of the first pick, level 3, was hidden
    // again.
    for (int k = 0; k < 30; ++k) EXPECT_EQ(previews[static_cast<std::size_t>(k)]->activeSelf(), k == 11) << k;
    EXPECT_EQ(store().getInt(keys::level), 12);
    EXPECT_EQ(store().dirtyCount(), 0u);  // flushed by the record
}

TEST_F(LevelSelectionTest, StartFreezesThePanelAndLoadsTheLoadingScene) {
    build(false);
    screen->btnSelectLevel(1);
    screen->playbutton();
    // Read before the next frame, since start belongs to "Pick" and that frame switches to the
    // loading scene.
    EXPECT_FALSE(start->getComponent<Animator>()->enabled());
    EXPECT_TRUE(device().busyIndicatorShown());
    EXPECT_EQ(device().busyIndicatorStyle(), BusyStyle::Large);
    frames(1);
    EXPECT_EQ(world().activeSceneName(), "LoadingScene");
}

TEST_F(LevelSelectionTest, BackWaitsOneSecondOfScaledTime) {
    build(false);
    frames(1);
    screen->btn_back();
    EXPECT_TRUE(device().busyIndicatorShown());
    // The two runs bracket the delay: still here after 0.95 s, gone after 1.05 s.
    runSeconds(0.95);
    EXPECT_EQ(world().activeSceneName(), "Pick");
    runSeconds(0.1);
    EXPECT_EQ(world().activeSceneName(), "MainMenu");
}

}  // namespace
