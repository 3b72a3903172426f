#pragma once
// AdsManagers: the game's single door to the ad service.
//
// One per process: the first one created keeps its node across scene loads
// and publishes itself in Instance; a later copy (every scene carries one)
// destroys its own node. Each, on creation, records the user's consent with
// the service and initialises it.
//
// A rewarded video pays whatever reward flags were raised in the store before
// the request; CompleteMethod is the service's completion callback, delivered
// on the main thread by the frame loop.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AdsManagers : public engine::Component {
public:
    static inline engine::Ref<AdsManagers> Instance;

    void awake() override;  // creation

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
};
