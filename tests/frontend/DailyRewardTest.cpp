/*
 * Pins down the daily chest's countdown, first through the static helpers that subtract clock
 * ticks, format seconds and parse stored text, then through the component in a small scene. The
 * scene's builder fills the fixture's pointers whenever "Bonus" is loaded. A test therefore stores
 * the opening time first, loads the scene next, and reads the button and label only after a frame
 * has run. The wait is moved along by advancing the device's wall clock, not by running many
 * frames.
 */
#include "frontend/DailyReward.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {

// A tick is 100 nanoseconds, so 10,000 of them make one millisecond.
constexpr std::uint64_t kTicksPerSecond = 10'000'000;

TEST(DailyRewardText, CountsDownWithTheChestsOwnRounding) {
    struct Case {
        float t;
        const char* text;
    };
    // Hours and minutes are cut to whole numbers while the seconds are rounded by themselves, with
    // no carry: 119.6 s is one minute plus 59.6 s and reads 0h 01m 60s, not 0h 02m 00s. Hours are
    // not folded into days.
    const Case cases[] = {
        {725.2f, "0h 12m 05s"},   {5.0f, "0h 00m 05s"},     {4.6f, "0h 00m 05s"},   {0.4f, "0h 00m 00s"},
        {59.6f, "0h 00m 60s"},    {119.6f, "0h 01m 60s"},   {59.4f, "0h 00m 59s"},  {2.5f, "0h 00m 03s"},
        {86400.0f, "24h 00m 00s"}, {86399.7f, "23h 59m 60s"}, {86399.0f, "23h 59m 59s"}, {3600.0f, "1h 00m 00s"},
        {0.0f, "0h 00m 00s"},
    };
    for (const Case& c : cases) EXPECT_EQ(DailyReward::countdownText(c.t), c.text) << c.t;
}

TEST(DailyRewardText, RemainingSecondsWrapWhenTheClockWentBack) {
    const std::uint64_t opened = 639'335'808'000'000'000;
    EXPECT_FLOAT_EQ(DailyReward::remainingSeconds(opened, opened, 5000.0f), 5.0f);
    // The 9,999 extra ticks are one short of a millisecond and are dropped, so 2,000 of the 5,000
    // ms have passed.
    EXPECT_FLOAT_EQ(DailyReward::remainingSeconds(opened + 2 * kTicksPerSecond + 9999, opened, 5000.0f), 3.0f);
    // 2,500 ms: an exact half, which the seconds field rounds up.
    EXPECT_EQ(DailyReward::countdownText(DailyReward::remainingSeconds(opened + 25'000'000, opened, 5000.0f)),
              "0h 00m 03s");
    // One tick before the stored moment: a huge wrapped wait, so ready at once.
    EXPECT_LT(DailyReward::remainingSeconds(opened - 1, opened, 86'400'000.0f), 0.0f);
}

TEST(DailyRewardText, ReadsOnlyPlainDecimalTicks) {
    EXPECT_EQ(DailyReward::parseTicks("639335808000000000"), 639335808000000000u);
    EXPECT_EQ(DailyReward::parseTicks("0"), 0u);
    // The largest 64-bit value is still read; one more, in the list below, must be refused and not
    // wrap to 0.
    EXPECT_EQ(DailyReward::parseTicks("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    for (const char* bad : {"", "-5", "+5", " 5", "5 ", "12a", "yesterday", "18446744073709551616", "1e9"})
        EXPECT_FALSE(DailyReward::parseTicks(bad)) << '"' << bad << '"';
}

// The chest on a panel of its own; opening it (wallet, menu) is played by
// the daily-chest scenario with the real menu.
struct DailyRewardTest : testing_support::EngineTest {
    DailyReward* chest = nullptr;
    Button* button = nullptr;
    Text* label = nullptr;
    SceneNode* panel = nullptr;

    void SetUp() override {
        world().registerScene("Bonus", [this](World& w) {
            panel = &w.createNode("DailyPanel");
            chest = &panel->addComponent<DailyReward>();
            button = &w.createNode("Chest", panel).addComponent<Button>();
            label = &w.createNode("Timer", panel).addComponent<Text>("Open me!");
            chest->ChestButton = *button;
            chest->ChestTimer = *label;
        });
    }
    void openedNow() { store().setString(keys::LastChestOpen, std::to_string(device().wallClockTicks())); }
};

TEST_F(DailyRewardTest, ClockSetBackMakesAWaitingChestReady) {
    openedNow();
    world().loadSceneNow("Bonus");
    frames(1);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(label->text, "0h 00m 05s");
    // Now lies before the stored moment, so the unsigned difference wraps to a huge elapsed time
    // and the wait counts as over.
    device().advanceWallClock(-60.0);
    frames(1);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(label->text, "Ready!");
}

TEST_F(DailyRewardTest, TheLabelFollowsTheWaitThenReadsReady) {
    openedNow();
    world().loadSceneNow("Bonus");
    frames(1);
    device().advanceWallClock(0.4 - 1.0 / 60.0);  // 4.6 s left after this frame
    frames(1);
    EXPECT_EQ(label->text, "0h 00m 05s");
    device().advanceWallClock(4.2 - 1.0 / 60.0);  // 0.4 s left
    frames(1);
    EXPECT_EQ(label->text, "0h 00m 00s");
    // At 0.4 s the seconds already round to zero, yet the button stays shut until the wait has
    // really ended.
    EXPECT_FALSE(button->interactable);
    device().advanceWallClock(0.5);
    frames(1);
    EXPECT_EQ(label->text, "Ready!");
    EXPECT_TRUE(button->interactable);
}

TEST_F(DailyRewardTest, AHiddenPanelLeavesItsLabelAlone) {
    openedNow();
    world().loadSceneNow("Bonus");
    frames(1);
    EXPECT_EQ(label->text, "0h 00m 05s");
    panel->setActive(false);
    device().advanceWallClock(3.0);
    frames(1);
    EXPECT_EQ(label->text, "0h 00m 05s");
    panel->setActive(true);
    frames(1);
    // The wait is worked out from the clock and not counted down by frames, so the hidden time
    // counts: a little over 3 s of the 5 are gone, and the rest rounds to 2.
    EXPECT_EQ(label->text, "0h 00m 02s");
}

TEST_F(DailyRewardTest, AStoredTimeThatIsNoNumberKeepsTheScenesChest) {
    for (const char* stored : {"soon", "-3", ""}) {
        store().setString(keys::LastChestOpen, stored);
        world().loadSceneNow("Bonus");
        frames(2);
        EXPECT_TRUE(button->interactable) << stored;
        EXPECT_EQ(label->text, "Open me!") << stored;
        // Text that does not parse leaves the moment at 0, and the chest then touches neither
        // button nor label.
        EXPECT_EQ(chest->lastchestopen, 0u);
    }
}

}  // namespace
