/*
 * Checks the offline ad service's promise to the game: a request for a rewarded video gets its
 * answer from deliverPending(), never from inside the call that asked or the call that ended the
 * video. A request either starts the single video that may play at a time or is refused, and a
 * refusal is queued as "not completed". Tests make the game's calls through the AdService
 * interface and use the concrete class to end videos, flip switches and read counters. Both names
 * refer to one object.
 */
#include "platform/ads/OfflineAdService.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class OfflineAdServiceTest : public ::testing::Test {
protected:
    // Appends each outcome to outcomes_, so a test can check how many answers came as well as
    // their values and order.
    AdService::VideoClosed record() {
        return [this](bool completed) { outcomes_.push_back(completed); };
    }

    OfflineAdService ads_;
    AdService& service_ = ads_;
    std::vector<bool> outcomes_;
};

// Same service, already initialised: most cases start here.
class ReadyAdServiceTest : public OfflineAdServiceTest {
protected:
    // The base fixture leaves the service uninitialised, which the tests of that state rely on.
    void SetUp() override { service_.initialize(); }
};

TEST_F(OfflineAdServiceTest, NothingWorksBeforeInitialize) {
    EXPECT_FALSE(service_.isInitialized());
    EXPECT_FALSE(service_.isRewardedVideoAvailable());

    // These requests must be ignored without a crash, and the counters below must not count them.
    service_.showBanner(BannerPosition::Top, BannerType::Smart);
    service_.showInterstitial();
    service_.showRewardedVideo(record());
    EXPECT_FALSE(service_.bannerShown());
    EXPECT_EQ(ads_.bannersShown(), 0u);
    EXPECT_EQ(ads_.interstitialsShown(), 0u);
    EXPECT_EQ(ads_.videosShown(), 0u);
    EXPECT_FALSE(ads_.videoPlaying());

    // The refused video still answers, once, on the next frame.
    EXPECT_TRUE(outcomes_.empty());
    service_.deliverPending();
    EXPECT_EQ(outcomes_, std::vector<bool>{false});
    // A second delivery adds nothing, so the answer was removed from the queue when it was given.
    service_.deliverPending();
    EXPECT_EQ(outcomes_.size(), 1u);

    service_.initialize();
    EXPECT_TRUE(service_.isInitialized());
    EXPECT_TRUE(service_.isRewardedVideoAvailable());
}

TEST_F(OfflineAdServiceTest, ConsentRecordsAnyAnswer) {
    EXPECT_FALSE(service_.wasConsentSet());
    EXPECT_FALSE(service_.userConsent());
    // Starting with false shows that a refusal also counts as an answer: wasConsentSet() turns
    // true while userConsent() stays false. The last false checks that an earlier yes can be
    // withdrawn.
    for (bool answer : {false, true, false}) {
        SCOPED_TRACE(answer);
        service_.setUserConsent(answer);
        EXPECT_TRUE(service_.wasConsentSet());
        EXPECT_EQ(service_.userConsent(), answer);
    }
}

TEST_F(ReadyAdServiceTest, VideoOutcomeArrivesOnNextDeliveryOnly) {
    struct Case {
        const char* name;
        // A member pointer lets one loop run both ways of ending a video, which differ only in the
        // outcome reported.
        bool (OfflineAdService::*end)();
        bool completed;
    };
    const Case cases[] = {
        {"finished", &OfflineAdService::finishVideo, true},
        {"closed early", &OfflineAdService::closeVideo, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        outcomes_.clear();
        service_.showRewardedVideo(record());
        EXPECT_TRUE(ads_.videoPlaying());
        service_.deliverPending();
        EXPECT_TRUE(outcomes_.empty()) << "still playing";

        EXPECT_TRUE((ads_.*c.end)());
        EXPECT_TRUE(outcomes_.empty()) << "ending must not call back directly";
        EXPECT_FALSE(ads_.videoPlaying());
        service_.deliverPending();
        EXPECT_EQ(outcomes_, std::vector<bool>{c.completed});
        // Ending returns true only when a video was playing, so a repeated call reports false.
        EXPECT_FALSE((ads_.*c.end)()) << "nothing left to end";
    }
    // A video counts as shown when it starts, so the one closed early is included.
    EXPECT_EQ(ads_.videosShown(), 2u);
}

TEST_F(ReadyAdServiceTest, AvailabilityFollowsSwitchAndPlayback) {
    EXPECT_TRUE(service_.isRewardedVideoAvailable());

    ads_.setRewardedVideoAvailable(false);
    EXPECT_FALSE(service_.isRewardedVideoAvailable());
    // Refused because of the switch: nothing plays or is counted, but a false answer is queued.
    service_.showRewardedVideo(record());
    EXPECT_FALSE(ads_.videoPlaying());
    EXPECT_EQ(ads_.videosShown(), 0u);

    ads_.setRewardedVideoAvailable(true);
    EXPECT_TRUE(service_.isRewardedVideoAvailable());
    service_.showRewardedVideo(record());
    EXPECT_FALSE(service_.isRewardedVideoAvailable()) << "busy while playing";
    ads_.finishVideo();
    EXPECT_TRUE(service_.isRewardedVideoAvailable());

    service_.deliverPending();
    // One delivery hands over both waiting answers in the order they arose: the refusal first,
    // then the finished video.
    EXPECT_EQ(outcomes_, (std::vector<bool>{false, true}));
}

TEST_F(ReadyAdServiceTest, SecondVideoWhilePlayingIsRefused) {
    std::vector<int> order;
    // The number tells which callback ran and its sign tells the outcome: -2 means the second
    // request was not completed.
    service_.showRewardedVideo([&](bool completed) { order.push_back(completed ? 1 : -1); });
    service_.showRewardedVideo([&](bool completed) { order.push_back(completed ? 2 : -2); });
    EXPECT_EQ(ads_.videosShown(), 1u);

    service_.deliverPending();
    // The refusal is delivered while the first video is still running, so the later request is
    // answered first.
    EXPECT_EQ(order, std::vector<int>{-2});
    EXPECT_TRUE(ads_.videoPlaying()) << "the first video keeps playing";

    ads_.finishVideo();
    service_.deliverPending();
    EXPECT_EQ(order, (std::vector<int>{-2, 1}));
}

TEST_F(ReadyAdServiceTest, AutoFinishEndsEachVideoOnNextDelivery) {
    EXPECT_FALSE(ads_.autoFinish());
    ads_.setAutoFinish(true);
    // With auto finish on, one delivery both ends the video and reports it as completed, but the
    // show call itself still reports nothing.
    service_.showRewardedVideo(record());
    EXPECT_TRUE(outcomes_.empty());
    service_.deliverPending();
    EXPECT_EQ(outcomes_, std::vector<bool>{true});
    EXPECT_FALSE(ads_.videoPlaying());
}

TEST_F(ReadyAdServiceTest, CallbackCanStartAnotherVideo) {
    ads_.setAutoFinish(true);
    int remaining = 3;
    // The callback captures itself by reference to request the next video, so it has to stay alive
    // until the last delivery.
    AdService::VideoClosed again = [&](bool completed) {
        outcomes_.push_back(completed);
        // Counts 3 down to 2 and 1, starting a new video each time, and stops at 0. With the first
        // request that makes three videos.
        if (--remaining > 0) {
            service_.showRewardedVideo(again);
        }
    };
    service_.showRewardedVideo(again);
    // One video per frame: a chained show must not be finished in the frame that started it.
    for (std::size_t frame = 1; frame <= 3; ++frame) {
        service_.deliverPending();
        EXPECT_EQ(outcomes_.size(), frame);
    }
    // A fourth delivery finds nothing to report, so the list stays at three.
    service_.deliverPending();
    EXPECT_EQ(outcomes_, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(ads_.videosShown(), 3u);
}

TEST_F(ReadyAdServiceTest, RefusalFromInsideCallbackWaitsForNextFrame) {
    ads_.setRewardedVideoAvailable(false);
    int calls = 0;
    // Bounded so a service that drains its own refills fails here instead of spinning.
    AdService::VideoClosed retry = [&](bool) {
        if (++calls < 5) {
            service_.showRewardedVideo(retry); // refused again
        }
    };
    service_.showRewardedVideo(retry);
    service_.deliverPending();
    EXPECT_EQ(calls, 1);
    // The refusal raised inside the callback is waiting in the queue and was not run in the same
    // delivery.
    EXPECT_EQ(ads_.pendingDeliveries(), 1u);
    service_.deliverPending();
    EXPECT_EQ(calls, 2);
}

TEST_F(ReadyAdServiceTest, NestedDeliveryRunsEachCallbackOnce) {
    ads_.setRewardedVideoAvailable(false);
    std::vector<int> order;
    service_.showRewardedVideo([&](bool) {
        order.push_back(1);
        // Delivers again while a delivery is already under way. The second callback must run
        // exactly once, whether the inner or the outer call reaches it, and the first must not run
        // again.
        service_.deliverPending();
    });
    service_.showRewardedVideo([&](bool) { order.push_back(2); });
    service_.deliverPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(ads_.pendingDeliveries(), 0u);
}

TEST_F(ReadyAdServiceTest, NullCallbackIsAllowed) {
    // A caller may not care about the outcome. The video still plays and ends as usual, and
    // delivery has to get past the empty callback and leave the queue clear.
    service_.showRewardedVideo(nullptr);
    EXPECT_TRUE(ads_.videoPlaying());
    ads_.finishVideo();
    service_.deliverPending();
    EXPECT_EQ(ads_.pendingDeliveries(), 0u);
    EXPECT_TRUE(service_.isRewardedVideoAvailable());
}

TEST_F(ReadyAdServiceTest, BannerShowsMovesAndHides) {
    service_.showBanner(BannerPosition::Top, BannerType::Smart);
    EXPECT_TRUE(service_.bannerShown());
    EXPECT_EQ(ads_.bannerPosition(), BannerPosition::Top);
    EXPECT_EQ(ads_.bannerType(), BannerType::Smart);

    service_.showBanner(BannerPosition::Bottom, BannerType::Standard);
    EXPECT_EQ(ads_.bannerPosition(), BannerPosition::Bottom);
    EXPECT_EQ(ads_.bannerType(), BannerType::Standard);
    // The counter goes up when a hidden banner becomes visible. Changing the position or type of a
    // visible one leaves it at 1, and showing it again after hiding makes it 2.
    EXPECT_EQ(ads_.bannersShown(), 1u) << "moving is not a new banner";

    service_.hideBanner();
    EXPECT_FALSE(service_.bannerShown());
    service_.showBanner(BannerPosition::Top, BannerType::Smart);
    EXPECT_EQ(ads_.bannersShown(), 2u);
}

TEST_F(ReadyAdServiceTest, InterstitialIsCountedUnlessVideoPlays) {
    service_.showInterstitial();
    service_.showInterstitial();
    EXPECT_EQ(ads_.interstitialsShown(), 2u);

    service_.showRewardedVideo(record());
    // Dropped because a video is playing, and not saved for later: the count goes from 2 to 3 only
    // with the new request after the video closes.
    service_.showInterstitial();
    EXPECT_EQ(ads_.interstitialsShown(), 2u);

    ads_.closeVideo();
    service_.showInterstitial();
    EXPECT_EQ(ads_.interstitialsShown(), 3u);
    // The one waiting entry is the closed video's answer, which has not been delivered yet.
    EXPECT_EQ(ads_.pendingDeliveries(), 1u) << "interstitials queue nothing";
}

} // namespace
} // namespace engine
