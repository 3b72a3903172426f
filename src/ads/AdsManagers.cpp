/*
 * Starts the ad service once consent is known, shows or hides ads on request, and pays rewards
 * when a video completes. Both awake and recordConsent lead to startService, which also shows a
 * banner asked for earlier. Reward requests travel as flags in the prefs store: CompleteMethod
 * reads them, pays through RewardReceivers and lowers them.
 */
#include "ads/AdsManagers.h"

#include "ads/RewardReceivers.h"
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
    // Comparing with this keeps the published front from destroying itself if awake runs again.
    if (Instance && Instance.get() != this) {
        node().destroy();
    } else {
        Instance = this;
        world().keepAcrossLoads(node());
    }
    AdService& ads = world().ads();
    // A missing key reads as 0, so consent is passed on only for a stored 1. The next line asks
    // the service again, as this one may have just given the answer.
    if (!ads.wasConsentSet() && world().store().getInt(keys::privacyAccepted, 0) == 1) ads.setUserConsent(true);
    if (ads.wasConsentSet()) startService();
}

void AdsManagers::recordConsent(bool granted) {
    world().ads().setUserConsent(granted);
    startService();
}

bool AdsManagers::consentAnswered() const { return world().ads().wasConsentSet(); }

void AdsManagers::startService() {
    AdService& ads = world().ads();
    ads.initialize();
    if (bannerWanted_) ads.showBanner(BannerPosition::Top, BannerType::Smart);
}

void AdsManagers::ShowBanner() {
    // The wish is stored even when the service is not initialised yet, so that startService can
    // act on it.
    bannerWanted_ = true;
    if (world().ads().isInitialized()) world().ads().showBanner(BannerPosition::Top, BannerType::Smart);
}

void AdsManagers::HideBanner() {
    // Clearing the wish stops a later startService from bringing the banner back.
    bannerWanted_ = false;
    world().ads().hideBanner();
}

void AdsManagers::ShowInterstitial() { world().ads().showInterstitial(); }

void AdsManagers::ShowRewardedVideo() {
    // Being offline leaves the reward flags raised, so a later completed video can still pay them.
    // With a network but no video, they are cleared below.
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

// Each flag is checked on its own, so one video pays for all that are raised: with WatchaddCoin
// and WatchaddHealth both at 1, coins and health are both given.
void AdsManagers::CompleteMethod(bool completed) {
    if (!completed) {
        clearRewardFlags();
        return;
    }
    world().log().info("PlayerRewarded");
    PrefsStore& store = world().store();
    auto paid = [&](std::string_view flag) { return store.getInt(flag) == 1; };
    // A reward paid in the level scene (a flag left raised offline) has no
    // menu popup to open; the level's own counters show it.
    auto popup = [](auto open) {
        if (ads::RewardPopups* menu = ads::RewardReceivers::popups.get()) open(*menu);
    };
    // The locked pointer is released on return, so the reference relies on the grants' owner still
    // holding them.
    auto wallet = []() -> ads::RewardWallet& {
        auto grants = ads::RewardReceivers::wallet.lock();
        if (!grants) throw ContentError("RewardReceivers::wallet is not set");
        return *grants;
    };
    // The grant comes before the flag is lowered: if wallet() throws, the flag stays at 1 and the
    // reward is still owed.
    if (paid(keys::WatchaddCoin)) {
        wallet().GiveCoin();
        store.setInt(keys::WatchaddCoin, 0);
        popup([](ads::RewardPopups& m) { m.Thousndcoin(); });
    }
    if (paid(keys::WatchaddHealth)) {
        wallet().TransferHealth(1);
        store.setInt(keys::WatchaddHealth, 0);
        popup([](ads::RewardPopups& m) { m.OneHEALTH(); });
    }
    if (paid(keys::WatchaddGrenade)) {
        wallet().GiveGrenade(1);
        store.setInt(keys::WatchaddGrenade, 0);
        popup([](ads::RewardPopups& m) { m.OneGrenade(); });
    }
    // Also gives a grenade, then completes the level and stops time. require() throws if no live
    // level is registered.
    if (paid(keys::SkipLevel)) {
        world().log().info("SkipLevel");
        wallet().GiveGrenade(1);
        store.setInt(keys::SkipLevel, 0);
        ads::RewardReceivers::level.require().LevelComplete();
        world().setTimeScale(0.0);
    }
}

void AdsManagers::noNetworkNotice() {
    if (world().activeSceneName() == kLevelScene) {
        world().log().info("InternetNotConnected");
    } else {
        world().log().info("InternetNotConnected1");
        if (ads::RewardPopups* menu = ads::RewardReceivers::popups.get()) menu->InternetnotAVAIL();
    }
}

// Outside the level scene with no menu registered, this does nothing.
void AdsManagers::noVideoNotice() {
    if (world().activeSceneName() == kLevelScene) {
        world().log().info("AdsNotAvailable");
    } else if (ads::RewardPopups* menu = ads::RewardReceivers::popups.get()) {
        menu->adnotavailable();
    }
}
