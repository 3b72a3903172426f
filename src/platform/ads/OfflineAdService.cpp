#include "platform/ads/OfflineAdService.h"

namespace engine {

void OfflineAdService::setUserConsent(bool granted) {
    consentSet_ = true;
    consent_ = granted;
}

void OfflineAdService::showBanner(BannerPosition position, BannerType type) {
    if (!initialized_) {
        return;
    }
    bannerPosition_ = position;
    bannerType_ = type;
    // Asking again while shown only moves it; it is still one banner on screen.
    if (!bannerShown_) {
        bannerShown_ = true;
        ++bannersShown_;
    }
}

void OfflineAdService::showInterstitial() {
    if (!initialized_ || playing_) {
        return;
    }
    ++interstitialsShown_;
}

bool OfflineAdService::isRewardedVideoAvailable() const {
    return initialized_ && videoAvailable_ && !playing_;
}

void OfflineAdService::showRewardedVideo(VideoClosed onClosed) {
    if (!isRewardedVideoAvailable()) {
        queue(std::move(onClosed), false);
        return;
    }
    playing_ = true;
    playingCallback_ = std::move(onClosed);
    ++videosShown_;
}

bool OfflineAdService::endVideo(bool completed) {
    if (!playing_) {
        return false;
    }
    playing_ = false;
    queue(std::move(playingCallback_), completed);
    playingCallback_ = nullptr;
    return true;
}

void OfflineAdService::queue(VideoClosed callback, bool completed) {
    pending_.emplace_back(std::move(callback), completed);
}

void OfflineAdService::deliverPending() {
    if (autoFinish_) {
        endVideo(true);
    }
    // Only what was queued before this call: a callback that shows another video
    // queues its result at the back, which waits for the next frame. Each entry
    // leaves the queue before it runs, so a throwing callback loses nothing else,
    // and the emptiness check covers a callback that calls deliverPending itself.
    for (std::size_t count = pending_.size(); count > 0 && !pending_.empty(); --count) {
        auto [callback, completed] = std::move(pending_.front());
        pending_.pop_front();
        if (callback) {
            callback(completed);
        }
    }
}

} // namespace engine
