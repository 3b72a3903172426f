/*
 * Drives the advertising front and checks what reaches the ad service, the store, the log and the
 * reward receivers. The base fixture loads a scene that creates the front, so the tests can call
 * the shared instance directly. Raised flags in the store say which rewards a video is to pay; a
 * test raises them, asks for the video, ends it and advances a frame, because the outcome is
 * delivered by the frame and not by the call that ends the video. The second fixture adds a
 * wallet, a menu and a level that write into one list, so payments and popups compare as a single
 * sequence.
 */
#include "ads/AdsManagers.h"
#include "ads/RewardReceivers.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

struct RecordingWallet final : ads::RewardWallet {
    explicit RecordingWallet(Calls& calls) : calls_(calls) {}
    void GiveCoin() override { calls_.push_back("GiveCoin"); }
    void TransferHealth(std::int32_t n) override { calls_.push_back("TransferHealth " + std::to_string(n)); }
    void GiveGrenade(std::int32_t n) override { calls_.push_back("GiveGrenade " + std::to_string(n)); }
    // Borrowed from the fixture, so no payment may arrive once that list is gone.
    Calls& calls_;
};

// addComponent builds it without arguments, so the list comes in afterwards through the pointer,
// which the overrides follow without a null check.
struct RecordingMenu : Component, ads::RewardPopups {
    Calls* calls = nullptr;
    void adnotavailable() override { calls->push_back("adnotavailable"); }
    void InternetnotAVAIL() override { calls->push_back("InternetnotAVAIL"); }
    void Thousndcoin() override { calls->push_back("Thousndcoin"); }
    void OneHEALTH() override { calls->push_back("OneHEALTH"); }
    void OneGrenade() override { calls->push_back("OneGrenade"); }
};

struct RecordingLevel : Component, ads::RewardLevel {
    Calls* calls = nullptr;
    void LevelComplete() override { calls->push_back("LevelComplete"); }
};

struct AdsManagersTest : testing_support::EngineTest {
    void SetUp() override {
        store().setInt(keys::privacyAccepted, 1);  // the player answered the consent panel in an earlier run
        world().registerScene("Menu", [](World& w) { w.createNode("Ads").addComponent<AdsManagers>(); });
        world().registerScene("GamePlay", [](World& w) { w.createNode("Ads").addComponent<AdsManagers>(); });
        // The consent answer and both scene builders must be in place first, because loading Menu
        // creates the manager.
        world().loadSceneNow("Menu");
        frames(1);
    }
    AdsManagers& front() { return *AdsManagers::Instance.get(); }
    void raiseAllFlags() {
        for (auto flag : keys::rewardFlags) store().setInt(flag, 1);
    }
    // Each comparison gives 0 or 1, so the sum counts the flags whose stored value is exactly 1.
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
    // GamePlay's builder adds a second manager; by the end of these frames the first must be the
    // one left.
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

// Being offline keeps a raised flag, unlike having no video to show, which drops them all in the
// next test.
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
    // The second frame would expose a reward paid twice.
    frames(2);
    EXPECT_EQ(logged().count("PlayerRewarded"), 1);
}

struct RewardDispatchTest : AdsManagersTest {
    // Declared before the wallet, whose initialiser binds a reference to it.
    Calls calls;
    std::shared_ptr<RecordingWallet> wallet = std::make_shared<RecordingWallet>(calls);
    SceneNode* receivers = nullptr;

    void SetUp() override {
        AdsManagersTest::SetUp();
        ads::RewardReceivers::wallet = wallet;
        receivers = &world().createNode("Receivers");
        auto& menu = receivers->addComponent<RecordingMenu>();
        auto& level = receivers->addComponent<RecordingLevel>();
        // Both pointers are filled before the receivers are registered, so no popup can meet a
        // null list.
        menu.calls = level.calls = &calls;
        ads::RewardReceivers::popups.set(menu);
        ads::RewardReceivers::level.set(level);
    }
    // A failed ASSERT_TRUE leaves this helper only, so the calling test still goes on to its own
    // checks.
    void watchToTheEnd() {
        front().ShowRewardedVideo();
        ASSERT_TRUE(ads().finishVideo());
        frames(1);
    }
};

// Each raised flag is paid through the wallet, then its popup opens, in the
// fixed order coins, health, grenade, skip.
TEST_F(RewardDispatchTest, EveryRaisedFlagIsPaidInOrderThroughTheReceivers) {
    struct Case {
        std::vector<std::string_view> raised;
        Calls paid;
    };
    // The last case raises skip before coins and still expects coins first. Skipping pays a
    // grenade as well as completing the level, hence the second "GiveGrenade 1".
    const std::vector<Case> cases = {
        {{keys::WatchaddCoin}, {"GiveCoin", "Thousndcoin"}},
        {{keys::WatchaddHealth}, {"TransferHealth 1", "OneHEALTH"}},
        {{keys::WatchaddGrenade}, {"GiveGrenade 1", "OneGrenade"}},
        {{keys::SkipLevel}, {"GiveGrenade 1", "LevelComplete"}},
        {{keys::SkipLevel, keys::WatchaddCoin, keys::WatchaddGrenade},
         {"GiveCoin", "Thousndcoin", "GiveGrenade 1", "OneGrenade", "GiveGrenade 1", "LevelComplete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.paid));
        calls.clear();
        for (auto flag : c.raised) store().setInt(flag, 1);
        watchToTheEnd();
        EXPECT_EQ(calls, c.paid);
        EXPECT_EQ(flagsRaised(), 0);
    }
}

TEST_F(RewardDispatchTest, AMenuThatIsGoneOpensNoPopupButTheRewardIsPaid) {
    // Takes the menu and the level away together; the wallet is not part of the node and still
    // pays.
    receivers->destroy();
    frames(1);
    store().setInt(keys::WatchaddCoin, 1);
    watchToTheEnd();
    EXPECT_EQ(calls, Calls{"GiveCoin"});
    EXPECT_EQ(store().getInt(keys::WatchaddCoin), 0);
}

TEST_F(RewardDispatchTest, NoticesOutsideTheLevelGoThroughTheMenu) {
    device().setNetworkReachable(false);
    front().ShowRewardedVideo();
    // Without the network back, the second request would end at the offline notice again and never
    // get to the missing video.
    device().setNetworkReachable(true);
    ads().setRewardedVideoAvailable(false);
    front().ShowRewardedVideo();
    EXPECT_EQ(calls, (Calls{"InternetnotAVAIL", "adnotavailable"}));
}

}  // namespace
