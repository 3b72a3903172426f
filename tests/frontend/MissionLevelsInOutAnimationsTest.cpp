/*
 * Loads small scenes built in code, calls the panel methods the way button presses would, and
 * reads back node activity, animator flags, counters and log lines. The toggle tests share one
 * fixture whose pointers are filled when its scene loads. Order matters throughout them: a press
 * acts on the counter left by earlier presses, and a close hides its content only after scaled
 * time has run. The briefing tests write the stored level before loading, because the text is
 * checked straight after the load.
 */
#include "frontend/MissionLevelsInOutAnimations.h"
#include "frontend/MissionUI.h"
#include "platform/animation/Animator.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Text.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct ChallengePairTest : testing_support::EngineTest {
    MissionLevelsInOutAnimations* pair = nullptr;
    SceneNode* container = nullptr;
    SceneNode* content = nullptr;
    SceneNode* content1 = nullptr;
    SceneNode* play = nullptr;
    Animator* anim = nullptr;
    Animator* anim1 = nullptr;

    // The builder lambda fills the pointers, so no test may read them before the load. The one
    // frame afterwards runs with the container still inactive, which makes its activation in a
    // test a real change.
    void SetUp() override {
        world().registerScene("Missions", [this](World& w) {
            container = &w.createNode("Missions");
            container->setActive(false);
            SceneNode& frame = w.createNode("Challenge");
            anim = &frame.addComponent<Animator>();
            content = &w.createNode("ChallengePanel", &frame);
            content->setActive(false);
            SceneNode& frame1 = w.createNode("Challenge1");
            anim1 = &frame1.addComponent<Animator>();
            content1 = &w.createNode("ChallengePanel1", &frame1);
            content1->setActive(false);
            play = &w.createNode("Play");
            pair = &w.createNode("Pair").addComponent<MissionLevelsInOutAnimations>();
            pair->Challenge = frame;
            pair->ChallengePanel = *content;
            pair->Challenge1 = frame1;
            pair->ChallengePanel1 = *content1;
            pair->PlayeButton = *play;
            pair->MissionPanel = *container;
        });
        world().loadSceneNow("Missions");
        frames(1);
    }
};

// Opening comes from the container turning active, not from a press, so newvalue still reads 1
// while the panel is open.
TEST_F(ChallengePairTest, EveryOpeningOfTheContainerOpensTheFirstPanel) {
    EXPECT_FALSE(anim->GetBool("IsOpen"));
    container->setActive(true);
    frames(1);
    EXPECT_TRUE(anim->GetBool("IsOpen"));
    EXPECT_TRUE(content->activeSelf());
    EXPECT_FALSE(content1->activeSelf());
    EXPECT_EQ(pair->newvalue, 1);  // the counters are not touched
    frames(3);
    // One frame and then three more have passed with the container active; the frame run in SetUp
    // came before that.
    EXPECT_EQ(pair->num, 4);

    pair->ChallengePan();  // closes it
    // The content stays up for 1.5 s after the press, so 1.6 s is just enough to see it hidden.
    runSeconds(1.6);
    EXPECT_FALSE(content->activeSelf());
    container->setActive(false);
    frames(1);
    container->setActive(true);
    frames(1);
    // Open on screen while its counter says closed: the next press opens again, the one after closes.
    EXPECT_TRUE(content->activeSelf());
    // The close took the counter from 1 to 0 and the container's reopening left it there. This
    // press therefore takes the opening branch and IsOpen simply stays true.
    pair->ChallengePan();
    EXPECT_TRUE(anim->GetBool("IsOpen"));
    pair->ChallengePan();
    EXPECT_FALSE(anim->GetBool("IsOpen"));
}

// The second counter also starts at the value that means close, so one press is spent on a panel
// that was never shown: 1 to 0 closes, 0 to 1 opens.
TEST_F(ChallengePairTest, TheSecondTogglesFirstPressClosesItsHiddenPanel) {
    // The whole log is compared below, order included, so lines written during loading must go
    // first.
    logged().clear();
    pair->ChallengePan1();
    EXPECT_EQ(pair->newvalue1, 0);
    EXPECT_FALSE(play->activeSelf());
    pair->ChallengePan1();
    EXPECT_EQ(pair->newvalue1, 1);
    EXPECT_TRUE(content1->activeSelf());
    EXPECT_TRUE(anim1->GetBool("IsOpen"));
    std::vector<std::string> lines;
    for (const auto& l : logged().lines()) lines.push_back(l.text);
    const std::vector<std::string> want = {"Animator Run", "2", "Panel2 close", "Animator Run", "1", "Panel2 Open"};
    EXPECT_EQ(lines, want);
}

// The two toggles are coupled: opening one panel sets the other's counter to 0, so the other's
// next press opens instead of closing.
TEST_F(ChallengePairTest, AFirstTogglePressLetsTheSecondOpenAtOnce) {
    pair->ChallengePan();  // old 1: closes the first
    EXPECT_EQ(pair->newvalue, 0);
    pair->ChallengePan();  // old 0: opens it, second counter to 0
    EXPECT_EQ(pair->newvalue1, 0);
    EXPECT_TRUE(content->activeSelf());
    pair->ChallengePan1();
    EXPECT_TRUE(content1->activeSelf());
    EXPECT_FALSE(content->activeSelf());  // at once, no wait
    EXPECT_FALSE(anim->GetBool("IsOpen"));
    // Opening the second panel has put the first counter back to 0, which is why the next
    // ChallengePan opens with a single press.
    EXPECT_EQ(pair->newvalue, 0);
    pair->ChallengePan();
    EXPECT_TRUE(content->activeSelf());
    EXPECT_TRUE(anim->GetBool("IsOpen"));
}

// Reopening does not cancel the earlier close. It was started at 0 s and is due at 1.5 s; the
// panel reopens at 0.5 s and is found hidden at 1.6 s.
TEST_F(ChallengePairTest, APendingCloseHidesAPanelReopenedMeanwhile) {
    pair->ChallengePan();  // close, content hidden in 1.5 s
    runSeconds(0.5);
    pair->ChallengePan();  // reopen
    EXPECT_TRUE(content->activeSelf());
    runSeconds(1.1);
    EXPECT_FALSE(content->activeSelf());
}

TEST_F(ChallengePairTest, CloseWaitsOnScaledTime) {
    pair->ChallengePan();
    world().setTimeScale(0.0);
    runSeconds(3.0);
    // The content was never opened here, so it is shown by hand to give the pending close
    // something to hide. The 3 s before this ran at scale 0 and used up none of the wait.
    content->setActive(true);
    EXPECT_TRUE(content->activeSelf());
    world().setTimeScale(1.0);
    runSeconds(1.6);
    EXPECT_FALSE(content->activeSelf());
}

using BriefingTest = testing_support::EngineTest;

TEST_F(BriefingTest, ShowsTheCurrentLevelsText) {
    store().setInt(keys::level, 7);
    MissionUI* ui = nullptr;
    SceneNode* panel = nullptr;
    world().registerScene("Level", [&](World& w) {
        panel = &w.createNode("Briefing");
        panel->setActive(false);
        Text& label = w.createNode("Text").addComponent<Text>();
        ui = &w.createNode("MissionUI").addComponent<MissionUI>();
        ui->txtMission = label;
        ui->panelMission = *panel;
        // Levels count from 1 while the list counts from 0, so each entry carries its level
        // number: level 7 must pick index 6, "mission 7".
        for (int i = 1; i <= 10; ++i) ui->missions.push_back("mission " + std::to_string(i));
    });
    world().loadSceneNow("Level");
    EXPECT_EQ(ui->txtMission->text, "mission 7");
    ui->btnOpenBriefing();
    EXPECT_TRUE(panel->activeSelf());
    ui->btnCloseBriefing();
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace

// A damaged store can hold any level; the briefing reads it clamped to the list.
TEST_F(BriefingTest, AStoredLevelOutsideTheListBriefsTheNearestOne) {
    struct Case {
        int stored;
        const char* shown;
    };
    // With ten entries, anything above 10 falls to the last and anything below 1 to the first.
    const Case cases[] = {{31, "mission 10"}, {1000, "mission 10"}, {0, "mission 1"}, {-4, "mission 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store().setInt(keys::level, c.stored);
        MissionUI* ui = nullptr;
        // The builder holds this round's ui by reference, so it has to be registered anew each
        // round; the previous one refers to a variable that is gone.
        world().registerScene("Level", [&](World& w) {
            Text& label = w.createNode("Text").addComponent<Text>();
            ui = &w.createNode("MissionUI").addComponent<MissionUI>();
            ui->txtMission = label;
            ui->panelMission = w.createNode("Briefing");
            for (int i = 1; i <= 10; ++i) ui->missions.push_back("mission " + std::to_string(i));
        });
        world().loadSceneNow("Level");
        EXPECT_EQ(ui->txtMission->text, c.shown);
    }
}
