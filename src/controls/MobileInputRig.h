#pragma once
// MobileInputRig: the on-screen fire, aim and reload buttons, bound in the
// scene, acting on the weapon in the manager's active slot (W), or throwing
// the grenade (G) while it is out.
//
// start: manager = the first active KitWeaponManager. Every frame while
// setFire is true: Fire(). The bridge does not pace shots; W's fire rate
// does. With no manager in the scene every operation does nothing.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kits/KitWeaponManager.h"

class MobileInputRig : public engine::Copyable<MobileInputRig> {
public:
    engine::Ref<engine::KitWeaponManager> manager{"manager"};
    bool setFire = false;

    void start() override;
    void update() override;

    void SetFire(bool state) { setFire = state; }
    // W fires when G is not out; with G out the "Throw" trigger and the
    // throw flag are set on G.
    void Fire();
    void Aim();     // W's aim toggle
    void Reload();  // W's reload start
};
