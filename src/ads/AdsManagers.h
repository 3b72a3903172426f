#pragma once
// AdsManagers: the game's single door to the ad service.
//
// One per process: the first one created keeps its node across scene loads
// and publishes itself in Instance; a later copy (every scene carries one)
// destroys its own node.
//
// No ad is asked of the service before the player has answered the consent
// panel: until then the service is not initialised, so it shows nothing, and
// a banner asked for waits here until the answer comes. An answer given in an
// earlier run ("accept" = 1) is passed on when the front is created; a
// refusal holds for the run it was given in and the panel asks again next run.
//
// A rewarded video pays whatever reward flags were raised in the store before
// the request; CompleteMethod is the service's completion callback, delivered
// on the main thread by the frame loop. It pays through the receivers that the
// wallet, the main menu and the level controller register (RewardReceivers.h).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AdsManagers : public engine::Component {
public:
    static inline engine::Ref<AdsManagers> Instance;

    void awake() override;  // creation

    // The player's answer on the consent panel: the service records it and
    // starts; a banner asked for meanwhile shows now.
    void recordConsent(bool granted);
    bool consentAnswered() const;

    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewardedVideo();

    // The video closed; completed is true when the player earned the reward.
    void CompleteMethod(bool completed);

    // What the player is told when no video can be played.
    void noNetworkNotice();
    void noVideoNotice();

private:
    void clearRewardFlags();
    void startService();

    bool bannerWanted_ = false;
};
