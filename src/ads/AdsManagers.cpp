#include "ads/AdsManagers.h"

#include "platform/ads/AdService.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"

using namespace engine;

namespace {
constexpr std::string_view kLevelScene = "GamePlay";
}

void AdsManagers::awake() {
    if (Instance && Instance.get() != this) {
        node().destroy();
    } else {
        Instance = this;
        world().keepAcrossLoads(node());
    }
    AdService& ads = world().ads();
    ads.setUserConsent(true);
    if (ads.wasConsentSet()) ads.initialize();
}

void AdsManagers::ShowBanner() { world().ads().showBanner(BannerPosition::Top, BannerType::Smart); }

void AdsManagers::HideBanner() { world().ads().hideBanner(); }

void AdsManagers::ShowInterstitial() { world().ads().showInterstitial(); }

void AdsManagers::ShowRewardedVideo() {
    if (!world().device().networkReachable()) {
        noNetworkNotice();
        return;
    }
    AdService& ads = world().ads();
    if (ads.isRewardedVideoAvailable()) {
        // The front outlives every scene, but the callback still checks.
        ads.showRewardedVideo([self = Ref<AdsManagers>(this)](bool completed) {
            if (AdsManagers* front = self.get()) front->CompleteMethod(completed);
        });
        return;
    }
    clearRewardFlags();
    noVideoNotice();
}

void AdsManagers::clearRewardFlags() {
    PrefsStore& store = world().store();
    for (auto flag : keys::rewardFlags) store.setInt(flag, 0);
}

void AdsManagers::CompleteMethod(bool completed) {
    if (!completed) {
        clearRewardFlags();
        return;
    }
    world().log().info("PlayerRewarded");
    // Paying the raised flags belongs to the reward dispatch, built with the wallet.
}

void AdsManagers::noNetworkNotice() {
    if (world().activeSceneName() == kLevelScene) {
        world().log().info("InternetNotConnected");
    } else {
        world().log().info("InternetNotConnected1");
    }
}

void AdsManagers::noVideoNotice() {
    if (world().activeSceneName() == kLevelScene) world().log().info("AdsNotAvailable");
}
