#pragma once
// PrivacyPolicy: the consent panel over the main menu, shown until the
// player accepts once ("accept" = 1). While it shows, the menu's camera for
// its 3D models is off. Either answer goes to the ad front, which shows no ad
// before one is given; a refusal is not stored, so it closes the panel for
// this run and the panel asks again on the next.
//
// Start order: it reads MainMenuUI.instance and has the last word on that
// camera, which the menu switches on when it is created. The menu does that
// in awake and this in start, and the engine runs every awake of a scene's
// build before any start, so the order holds whatever the scene's order.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/runtime/ComponentLinks.h"

class PrivacyPolicy : public engine::Component {
public:
    static const engine::Linkable<PrivacyPolicy> links;
    engine::Ref<engine::SceneNode> PrivacyPolicyPan{"PrivacyPolicyPan"};

    void start() override;

    void btn_Accept();
    void btn_Decline();
    void btn_Policy();
};
