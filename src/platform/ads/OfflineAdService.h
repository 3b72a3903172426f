#pragma once

#include "platform/ads/AdService.h"

#include <cstddef>
#include <deque>
#include <utility>

namespace engine {

// House ads drawn by the game itself, so no network or vendor package is
// needed. The player, a test or the scripted runner ends each rewarded video
// with finishVideo() or closeVideo(); with autoFinish on, every video ends as
// finished on the next deliverPending().
//
// Refusals, decided so the game never waits forever: a rewarded video asked for
// before initialize(), while unavailable, or while another one plays is not
// shown and its callback gets false on the next deliverPending(). Interstitials
// and banners asked for before initialize() are dropped; so is an interstitial
// while a video plays, since only one full-screen ad fits on screen.
// Consent is stored for the game's settings; house ads are not personalised and
// show either way.
class OfflineAdService final : public AdService {
public:
    void setUserConsent(bool granted) override;
    bool wasConsentSet() const override { return consentSet_; }
    bool userConsent() const override { return consent_; }

    void initialize() override { initialized_ = true; }
    bool isInitialized() const override { return initialized_; }

    void showBanner(BannerPosition position, BannerType type) override;
    void hideBanner() override { bannerShown_ = false; }
    bool bannerShown() const override { return bannerShown_; }
    // Last placement asked for while initialised; the UI reads it to draw the banner.
    BannerPosition bannerPosition() const override { return bannerPosition_; }
    // The house banner's strip, reference pixels.
    static constexpr float kBannerHeight = 90.0f;
    float bannerHeight() const override { return bannerShown_ ? kBannerHeight : 0.0f; }
    BannerType bannerType() const { return bannerType_; }

    void showInterstitial() override;

    // Available means initialised, switched on and no video playing.
    bool isRewardedVideoAvailable() const override;
    void showRewardedVideo(VideoClosed onClosed) override;
    void deliverPending() override;

    // Defaults to true; false plays a house ad inventory that ran dry.
    void setRewardedVideoAvailable(bool available) { videoAvailable_ = available; }
    void setAutoFinish(bool enabled) { autoFinish_ = enabled; }
    bool autoFinish() const { return autoFinish_; }

    // End the playing video; the callback fires on the next deliverPending().
    // Return false when no video was playing.
    bool finishVideo() { return endVideo(true); }
    bool closeVideo() { return endVideo(false); }
    bool videoPlaying() const { return playing_; }

    // Records for tests and the runner: only ads actually shown are counted.
    std::size_t interstitialsShown() const { return interstitialsShown_; }
    std::size_t videosShown() const { return videosShown_; }
    std::size_t bannersShown() const { return bannersShown_; }
    std::size_t pendingDeliveries() const { return pending_.size(); }

private:
    bool endVideo(bool completed);
    void queue(VideoClosed callback, bool completed);

    bool consentSet_ = false;
    bool consent_ = false;
    bool initialized_ = false;

    bool bannerShown_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Top;
    BannerType bannerType_ = BannerType::Smart;

    bool videoAvailable_ = true;
    bool autoFinish_ = false;
    bool playing_ = false;
    VideoClosed playingCallback_;
    std::deque<std::pair<VideoClosed, bool>> pending_;

    std::size_t interstitialsShown_ = 0;
    std::size_t videosShown_ = 0;
    std::size_t bannersShown_ = 0;
};

} // namespace engine
