#include "frontend/PrivacyPolicy.h"

#include "frontend/LinkAddresses.h"
#include "frontend/MainMenuUI.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"

using namespace engine;

namespace {
SceneNode& modelCamera() {
    if (!MainMenuUI::instance) throw ContentError("MainMenuUI.instance is not set");
    return *MainMenuUI::instance->Watch3DoBjectsCamera;
}
}  // namespace

void PrivacyPolicy::start() {
    const bool accepted = world().store().getInt(keys::accept, 0) == 1;
    modelCamera().setActive(accepted);
    PrivacyPolicyPan->setActive(!accepted);
}

void PrivacyPolicy::btn_Accept() {
    world().store().setInt(keys::accept, 1);
    PrivacyPolicyPan->setActive(false);
    modelCamera().setActive(true);
}

void PrivacyPolicy::btn_Policy() { world().device().openUrl(links::privacyPolicy()); }
