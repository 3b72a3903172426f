/*
 * Plays the tutorial inside the real level scene and checks that its nine steps advance only in
 * order, each next panel appearing a second after the last step. play() stores the level, starts
 * the scene and adds a tutorial with its own panels; perform() then acts as the player. In the
 * first level the last step leads to mission completion, while in the second one the steps change
 * nothing.
 */
#include "level/GameManager.h"
#include "level/MissionAI.h"
#include "level/Tutorial.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace engine;

namespace {


// A tutorial of nine panels and a finish-when-told mission in the running level scene.
struct TutorialTest : testing_support::EngineTest {
    Tutorial* tutorial = nullptr;
    std::vector<SceneNode*> panels;

    void play(int level) {
        // Both keys are written before the scene starts, so that it opens on the wanted level with
        // that level unlocked.
        store().setInt(keys::level, level);
        store().setInt(keys::levelUnlock, level);
        startScene("GamePlay");
        frames(1);
        World& w = world();
        SceneNode& holder = w.createNode("TutorialUnderTest", w.findByPath("Levels/Level" + std::to_string(level)));
        w.createNode("Mission", &holder).addComponent<MissionAI>().mission = Mission::Mission1;
        auto& t = w.createNode("Tutorial", &holder).addComponent<Tutorial>();
        panels.clear();
        for (int k = 0; k < Tutorial::kSteps; ++k) {
            SceneNode& p = w.createNode("Panel" + std::to_string(k), &holder);
            // Panels start hidden, so a visible one was shown by the tutorial.
            p.setActive(false);
            t.tutorials.emplace_back(p);
            panels.push_back(&p);
        }
        tutorial = &t;
        // Lets the new tutorial run its start, after which panel 0 is expected on screen.
        frames(1);
    }
    // Calls the step through the tutorial's own table, so k is the position in the required order.
    void perform(int k) { std::invoke(kTutorialSteps[static_cast<std::size_t>(k)].perform, *tutorial); }
    // Returns the index of the visible panel or -1 for none, and fails the test if more than one
    // is visible.
    int shownPanel() {
        int shown = -1;
        for (int k = 0; k < Tutorial::kSteps; ++k)
            if (panels[static_cast<std::size_t>(k)]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "two panels at once";
                shown = k;
            }
        return shown;
    }
    bool completed() { return GameManager::instance->isCompleted; }
};

TEST_F(TutorialTest, NineStepsInOrderEndWithTheMissionOneSecondAfterTheLast) {
    play(1);
    EXPECT_EQ(shownPanel(), 0);
    for (int k = 0; k < Tutorial::kSteps; ++k) {
        SCOPED_TRACE(k);
        perform(k);
        EXPECT_EQ(tutorial->count, k + 1);
        EXPECT_EQ(shownPanel(), -1) << "the next panel waits a second";
        if (k + 1 < Tutorial::kSteps) {
            // Slightly over the one-second delay, so that frame rounding cannot leave the panel
            // still waiting.
            runSeconds(1.05);
            EXPECT_EQ(shownPanel(), k + 1);
        }
    }
    // The loop does not wait after the last step, so 0.9 s is just short of the delay and the
    // further 0.15 s brings it to 1.05 s.
    runSeconds(0.9);
    EXPECT_FALSE(completed());
    runSeconds(0.15);
    EXPECT_TRUE(completed());
    EXPECT_EQ(shownPanel(), -1);
}

TEST_F(TutorialTest, OutOfOrderStepsDoNothing) {
    play(1);
    perform(0);
    runSeconds(1.1);
    perform(1);
    runSeconds(1.1);
    ASSERT_EQ(tutorial->count, 2);
    // Step 2 is due. Steps 0 and 1 are already done and 3, 4 and 8 come too early, so neither kind
    // may move the count or the panel.
    for (int k : {4, 0, 1, 8, 3}) {
        SCOPED_TRACE(k);
        perform(k);
        EXPECT_EQ(tutorial->count, 2);
        EXPECT_EQ(shownPanel(), 2);
    }
}

TEST_F(TutorialTest, OutsideTheFirstLevelOnlyTheFirstPanelShows) {
    play(2);
    EXPECT_EQ(shownPanel(), 0);
    for (int k = 0; k < Tutorial::kSteps; ++k) perform(k);
    // Twice the usual delay, so a panel change or completion that was wrongly scheduled would have
    // happened by now.
    runSeconds(2.0);
    EXPECT_EQ(tutorial->count, 0);
    EXPECT_EQ(shownPanel(), 0);
    EXPECT_FALSE(completed());
    EXPECT_TRUE(logged().contains("First Click2"));
}

TEST_F(TutorialTest, EveryMoveLogsTheLevel) {
    play(1);
    tutorial->CharacterMove();
    // The second move is out of turn and leaves the count at 1, yet it is still logged.
    tutorial->CharacterMove();
    EXPECT_EQ(logged().count("First Click1"), 2);
    EXPECT_EQ(tutorial->count, 1);
}

}  // namespace
