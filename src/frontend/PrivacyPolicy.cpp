/*
 * Keeps the consent panel and the menu's model camera in opposite states: one is on while the
 * other is off. start sets both from the stored acceptance or an answer the ad front already
 * holds, and the two answer buttons close the panel, bring the camera back and report the choice.
 */
#include "frontend/PrivacyPolicy.h"

#include "ads/AdsManagers.h"
#include "frontend/LinkAddresses.h"
#include "frontend/MainMenuUI.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"

using namespace engine;

const engine::Linkable<PrivacyPolicy> PrivacyPolicy::links{
    {engine::field("PrivacyPolicyPan", &PrivacyPolicy::PrivacyPolicyPan)},
    {engine::operation("btn_Accept", &PrivacyPolicy::btn_Accept),
     engine::operation("btn_Decline", &PrivacyPolicy::btn_Decline),
     engine::operation("btn_Policy", &PrivacyPolicy::btn_Policy)}};

namespace {
SceneNode& modelCamera() {
    if (!MainMenuUI::instance) throw ContentError("MainMenuUI.instance is not set");
    return *MainMenuUI::instance->Watch3DoBjectsCamera;
}

AdsManagers& adFront() {
    if (!AdsManagers::Instance) throw ContentError("AdsManagers.Instance is not set");
    return *AdsManagers::Instance;
}
}  // namespace

// A stored acceptance ends the || early, so AdsManagers.Instance has to be set only when the key
// does not hold 1.
void PrivacyPolicy::start() {
    // A refusal earlier in this run is an answer too: the panel does not ask twice.
    const bool answered = world().store().getInt(keys::privacyAccepted, 0) == 1 || adFront().consentAnswered();
    modelCamera().setActive(answered);
    PrivacyPolicyPan->setActive(!answered);
}

void PrivacyPolicy::btn_Accept() {
    world().store().setInt(keys::privacyAccepted, 1);
    PrivacyPolicyPan->setActive(false);
    modelCamera().setActive(true);
    adFront().recordConsent(true);
}

// Nothing is written to the store here; only the ad front learns of the refusal, and start asks it
// through consentAnswered.
void PrivacyPolicy::btn_Decline() {
    PrivacyPolicyPan->setActive(false);
    modelCamera().setActive(true);
    adFront().recordConsent(false);
}

// Leaves the panel open and records no answer.
void PrivacyPolicy::btn_Policy() { world().device().openUrl(links::privacyPolicy()); }
