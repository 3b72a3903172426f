#include "ads/AdsManagers.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct AdsManagersTest : testing_support::EngineTest {
    void SetUp() override {
        store().setInt(keys::accept, 1);  // the player answered the consent panel in an earlier run
        world().registerScene("Menu", [](World& w) { w.createNode("Ads").addComponent<AdsManagers>(); });
        world().registerScene("GamePlay", [](World& w) { w.createNode("Ads").addComponent<AdsManagers>(); });
        world().loadSceneNow("Menu");
        frames(1);
    }
    AdsManagers& front() { return *AdsManagers::Instance.get(); }
    void raiseAllFlags() {
        for (auto flag : keys::rewardFlags) store().setInt(flag, 1);
    }
    int flagsRaised() {
        int n = 0;
        for (auto flag : keys::rewardFlags) n += store().getInt(flag) == 1;
        return n;
    }
};

TEST_F(AdsManagersTest, OneFrontPerProcessWithConsentAndInitialisation) {
    ASSERT_TRUE(AdsManagers::Instance);
    AdsManagers* first = AdsManagers::Instance.get();
    EXPECT_TRUE(ads().wasConsentSet());
    EXPECT_TRUE(ads().userConsent());
    EXPECT_TRUE(ads().isInitialized());

    world().loadScene("GamePlay");
    frames(2);
    EXPECT_EQ(AdsManagers::Instance.get(), first);
    EXPECT_EQ(world().findComponents<AdsManagers>().size(), 1u);
}

TEST_F(AdsManagersTest, BannerAndInterstitialReachTheService) {
    front().ShowBanner();
    EXPECT_TRUE(ads().bannerShown());
    EXPECT_EQ(ads().bannerPosition(), BannerPosition::Top);
    EXPECT_EQ(ads().bannerType(), BannerType::Smart);
    front().HideBanner();
    EXPECT_FALSE(ads().bannerShown());
    front().ShowInterstitial();
    EXPECT_EQ(ads().interstitialsShown(), 1u);
}

TEST_F(AdsManagersTest, OfflineRequestKeepsTheFlagsAndTellsThePlayer) {
    device().setNetworkReachable(false);
    store().setInt(keys::WatchaddCoin, 1);
    front().ShowRewardedVideo();
    EXPECT_EQ(store().getInt(keys::WatchaddCoin), 1);
    EXPECT_EQ(ads().videosShown(), 0u);
    EXPECT_TRUE(logged().contains("InternetNotConnected1"));
}

TEST_F(AdsManagersTest, NoVideoClearsEveryFlag) {
    ads().setRewardedVideoAvailable(false);
    raiseAllFlags();
    front().ShowRewardedVideo();
    EXPECT_EQ(flagsRaised(), 0);
    EXPECT_EQ(ads().videosShown(), 0u);
}

TEST_F(AdsManagersTest, VideoKeepsFlagsUntilItClosesAndAnEarlyCloseClearsThem) {
    raiseAllFlags();
    front().ShowRewardedVideo();
    EXPECT_EQ(ads().videosShown(), 1u);
    frames(1);
    EXPECT_EQ(flagsRaised(), 4) << "the flags stay raised while the video plays";
    ASSERT_TRUE(ads().closeVideo());
    EXPECT_EQ(flagsRaised(), 4) << "the outcome arrives with the next frame";
    frames(1);
    EXPECT_EQ(flagsRaised(), 0);
    EXPECT_EQ(logged().count("PlayerRewarded"), 0) << "a video closed early rewards nothing";
}

TEST_F(AdsManagersTest, FinishedVideoRewardsThePlayerOnce) {
    front().ShowRewardedVideo();
    ASSERT_TRUE(ads().finishVideo());
    frames(2);
    EXPECT_EQ(logged().count("PlayerRewarded"), 1);
}

}  // namespace
