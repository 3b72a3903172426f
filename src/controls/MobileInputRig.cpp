/*
 * Turns on-screen button presses into calls on the kit's weapons. Aim and Reload act once per
 * call, while setFire is a held state that update() turns into a Fire() on every frame until it is
 * cleared.
 */
#include "controls/MobileInputRig.h"

#include "platform/core/World.h"

using namespace engine;

void MobileInputRig::start() { manager = world().findComponent<KitWeaponManager>(); }

void MobileInputRig::update() {
    if (setFire) Fire();
}

void MobileInputRig::Fire() {
    if (!manager) return;
    KitWeapon* w = manager->activeWeapon();
    KitWeapon* g = manager->grenadeWeapon.get();
    // An enabled grenade takes precedence over the active weapon. With neither present, Fire()
    // does nothing.
    const bool grenadeOut = g && g->isActiveAndEnabled();
    if (w && !grenadeOut) {
        w->fire();
    } else if (grenadeOut) {
        // The animator is optional; the throw flag is set with or without it.
        if (g->animator) g->animator->SetTrigger("Throw");
        g->isThrowingGrenade = true;
    }
}

void MobileInputRig::Aim() {
    if (!manager) return;
    if (KitWeapon* w = manager->activeWeapon()) w->ToggleAim();
}

void MobileInputRig::Reload() {
    if (!manager) return;
    if (KitWeapon* w = manager->activeWeapon()) w->StartReload();
}
