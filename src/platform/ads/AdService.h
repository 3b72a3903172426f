#pragma once

#include <functional>

namespace engine {

enum class BannerPosition { Top, Bottom };
enum class BannerType { Standard, Smart };

// The game's door to advertising. Game code calls it from the main thread only.
// Results never arrive inside the call that asked for them: the service queues
// them and the frame loop calls deliverPending() once at the start of every
// frame, before game logic runs, which is where callbacks fire.
class AdService {
public:
    using VideoClosed = std::function<void(bool completed)>;

    virtual ~AdService() = default;

    // Any answer counts: wasConsentSet() stays true once one was recorded.
    virtual void setUserConsent(bool granted) = 0;
    virtual bool wasConsentSet() const = 0;
    virtual bool userConsent() const = 0;

    // Until initialize() nothing shows and no video is available.
    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;

    virtual void showBanner(BannerPosition position, BannerType type) = 0;
    virtual void hideBanner() = 0;
    virtual bool bannerShown() const = 0;
    // Where the shown banner sits and the strip it takes, in reference-screen
    // pixels (0 while none is shown): the screens lay out clear of it.
    virtual BannerPosition bannerPosition() const = 0;
    virtual float bannerHeight() const = 0;

    // Fire and forget; silently dropped when none can be shown.
    virtual void showInterstitial() = 0;

    virtual bool isRewardedVideoAvailable() const = 0;
    // onClosed(true) when the player earned the reward, onClosed(false) otherwise,
    // including when the video could not be shown at all. Always delivered exactly
    // once, from a later deliverPending(); a null callback is allowed.
    virtual void showRewardedVideo(VideoClosed onClosed) = 0;

    // Runs the callbacks queued before this call. Callbacks may show ads again;
    // anything they queue waits for the next frame.
    virtual void deliverPending() = 0;
};

} // namespace engine
