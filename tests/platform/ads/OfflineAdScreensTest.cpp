#include "platform/ads/OfflineAdScreens.h"

#include "platform/ads/OfflineAdService.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <optional>

using namespace engine;

namespace {

constexpr glm::vec2 kScreen{1280.0f, 720.0f};
constexpr glm::vec2 kClose{1190.0f, 670.0f};  // the cards' close button, top right

class OfflineAdScreensTest : public testing_support::EngineTest {
protected:
    OfflineAdScreensTest() : screens(OfflineAdScreens::build(world(), ads(), kScreen)) {
        ads().initialize();
        screens.onVideoEnded = [this](bool completed) { ended = completed; };
    }
    void showVideo() {
        ads().showRewardedVideo([this](bool completed) { delivered = completed; });
        frames(1);
    }
    bool shown(const char* card) { return world().findByPath(std::string("AdScreens/") + card)->activeSelf(); }

    OfflineAdScreens& screens;
    std::optional<bool> ended;      // what the card reported
    std::optional<bool> delivered;  // what the game heard from the service
};

TEST_F(OfflineAdScreensTest, AVideoWaitedOutCompletesOnRealTimeEvenWhenTheGameIsPaused) {
    world().setTimeScale(0.0);  // the pause button asks for a video with the game frozen
    showVideo();
    EXPECT_TRUE(shown("Video"));
    EXPECT_EQ(world().findByPath("AdScreens/Video/Countdown")->getComponent<Text>()->text, "5");
    runSeconds(4.9);
    EXPECT_TRUE(shown("Video"));
    EXPECT_FALSE(delivered.has_value());
    runSeconds(0.2);
    EXPECT_FALSE(shown("Video"));
    EXPECT_EQ(ended, true);
    EXPECT_EQ(delivered, true);
}

TEST_F(OfflineAdScreensTest, TheCloseButtonEndsAVideoEarlyAsNotCompleted) {
    showVideo();
    runSeconds(1.0);
    // A press that begins off the button and ends on it closes nothing, but the card takes it.
    EXPECT_TRUE(screens.press({640.0f, 360.0f}));
    EXPECT_TRUE(screens.release(kClose));
    EXPECT_TRUE(shown("Video"));
    EXPECT_TRUE(screens.press(kClose));
    EXPECT_TRUE(screens.release(kClose));
    frames(1);
    EXPECT_FALSE(shown("Video"));
    EXPECT_EQ(ended, false);
    EXPECT_EQ(delivered, false);
}

TEST_F(OfflineAdScreensTest, EachInterstitialShowsACardUntilClosedAndTheBannerFollowsTheService) {
    EXPECT_FALSE(screens.press(kClose));  // no card: the press is the game's
    ads().showInterstitial();
    frames(1);
    EXPECT_TRUE(shown("Interstitial"));
    EXPECT_TRUE(screens.press(kClose));
    EXPECT_TRUE(screens.release(kClose));
    EXPECT_FALSE(shown("Interstitial"));
    frames(1);
    EXPECT_FALSE(shown("Interstitial"));  // the same one does not come back

    ads().showBanner(BannerPosition::Top, BannerType::Smart);
    frames(1);
    EXPECT_TRUE(shown("Banner"));
    EXPECT_GT(world().findByPath("AdScreens/Banner")->position().y, kScreen.y * 0.5f);
    ads().showBanner(BannerPosition::Bottom, BannerType::Smart);
    frames(1);
    EXPECT_LT(world().findByPath("AdScreens/Banner")->position().y, kScreen.y * 0.5f);
    ads().hideBanner();
    frames(1);
    EXPECT_FALSE(shown("Banner"));
}

}  // namespace
