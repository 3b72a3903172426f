/*
 * Keeps three things in step: which slot is active, whether the grenade stands in for it, and
 * which weapon nodes are switched on. Weapons come in two ways, by the per-frame offer and by
 * EquipWeapon, and both pass through putInSlot, which records them in offered_ so that the offer
 * can't place one twice. Code that changes activeSlot or the grenade's state has to end in
 * showActive, directly or through setGrenadeOut, or the previous weapon's node stays on.
 */
#include "platform/kits/KitWeaponManager.h"

#include "platform/core/World.h"
#include "platform/kits/KitWeaponPickup.h"

#include <algorithm>

namespace engine {

KitWeapon* KitWeaponManager::activeWeapon() const {
    if (activeSlot < 0 || activeSlot >= static_cast<int>(slots.size())) return nullptr;
    return slots[static_cast<std::size_t>(activeSlot)].weapon.get();
}

bool KitWeaponManager::grenadeOut() const { return grenadeWeapon && grenadeWeapon->isActiveAndEnabled(); }

bool KitWeaponManager::carries(std::string_view weaponName) const {
    return std::any_of(slots.begin(), slots.end(),
                       [&](const KitWeaponSlot& s) { return s.weapon && s.weapon->weaponName == weaponName; });
}

int KitWeaponManager::freeSlot() const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (!slots[i].weapon) return static_cast<int>(i);
    return -1;
}

void KitWeaponManager::putInSlot(int slot, KitWeapon& weapon) {
    slots[static_cast<std::size_t>(slot)].weapon = weapon;
    slots[static_cast<std::size_t>(slot)].pickup = nullptr;
    weapon.haveWeapon = true;
    if (std::find(offered_.begin(), offered_.end(), &weapon) == offered_.end()) offered_.push_back(&weapon);
}

void KitWeaponManager::showActive() {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (KitWeapon* w = slots[i].weapon.get()) w->node().setActive(static_cast<int>(i) == activeSlot && !grenadeOut());
}

void KitWeaponManager::setGrenadeOut(bool out) {
    // Enabled first, because showActive asks grenadeOut() whether the slot's weapon has to stay
    // hidden.
    if (grenadeWeapon) grenadeWeapon->setEnabled(out);
    showActive();
}

void KitWeaponManager::start() { startSequence(offerEveryFrame()); }

TimedSequence KitWeaponManager::offerEveryFrame() {
    for (;;) {
        co_await wait(0.0);  // after this frame's updates
        offer();
    }
}

void KitWeaponManager::offer() {
    for (const Ref<KitWeapon>& ref : weapons) {
        KitWeapon* w = ref.get();
        if (!w || !w->haveWeapon || std::find(offered_.begin(), offered_.end(), w) != offered_.end()) continue;
        const int slot = freeSlot();
        // A weapon that finds no room is not recorded in offered_, so it is tried again each frame
        // until a slot frees.
        if (slot < 0) break;
        // An activeSlot out of range counts as empty too. With slots 0 and 2 free and 2 active,
        // the weapon enters 0 and activeSlot moves there with it.
        const bool wasEmpty = !activeWeapon();
        putInSlot(slot, *w);
        if (wasEmpty) activeSlot = slot;
        showActive();
    }
}

bool KitWeaponManager::EquipWeapon(std::string_view weaponName, int ammo, SceneNode* pickup) {
    if (carries(weaponName)) return false;
    const int slot = freeSlot();
    if (slot < 0) return false;
    const auto it = std::find_if(weapons.begin(), weapons.end(),
                                 [&](const Ref<KitWeapon>& w) { return w && w->weaponName == weaponName; });
    if (it == weapons.end()) return false;
    KitWeapon& weapon = it->require();
    putInSlot(slot, weapon);
    weapon.ammo = ammo;
    // Set after putInSlot, which clears the slot's pickup; the other way round, a later drop would
    // lose this node and turn to the template.
    slots[static_cast<std::size_t>(slot)].pickup = pickup;
    if (pickup) pickup->setActive(false);
    activeSlot = slot;
    setGrenadeOut(false);
    return true;
}

void KitWeaponManager::DropSlot(int slot) {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return;
    KitWeaponSlot& s = slots[static_cast<std::size_t>(slot)];
    KitWeapon* weapon = s.weapon.get();
    if (!weapon) return;
    SceneNode* pickup = s.pickup.get();
    if (!pickup && pickupTemplate) {
        pickup = &world().instantiate(*pickupTemplate);
        pickup->getComponent<KitWeaponPickup>()->weaponNameToEquip = weapon->weaponName;
    }
    if (pickup) {
        if (auto* p = pickup->getComponent<KitWeaponPickup>()) p->ammo = weapon->ammo;
        if (dropPoint) pickup->setPosition(dropPoint->position());
        pickup->setActive(true);
    }
    weapon->haveWeapon = false;
    weapon->node().setActive(false);
    s = KitWeaponSlot{};
    // Falls back to the lowest filled slot: dropping active slot 1 with 0 and 2 filled selects 0.
    // With none filled activeSlot stays on the emptied slot, so the next weapon offered becomes
    // active.
    if (slot == activeSlot) {
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i].weapon) {
                activeSlot = static_cast<int>(i);
                break;
            }
    }
    showActive();
}

void KitWeaponManager::SelectSlot(int slot) {
    if (slot < 0 || slot >= static_cast<int>(slots.size()) || !slots[static_cast<std::size_t>(slot)].weapon) return;
    activeSlot = slot;
    setGrenadeOut(false);
}

void KitWeaponManager::SwitchWeapon() {
    const int count = static_cast<int>(slots.size());
    if (grenadeOut()) {
        for (int i = 0; i < count; ++i)
            if (slots[static_cast<std::size_t>(i)].weapon) {
                activeSlot = i;
                break;
            }
        setGrenadeOut(false);
        return;
    }
    // With slots 0 and 2 filled and 0 active, presses give 2, then the grenade if any are left,
    // then 0. activeSlot stays 2 while the grenade is out, which is why the branch above searches
    // from the start.
    for (int i = activeSlot + 1; i < count; ++i)
        if (slots[static_cast<std::size_t>(i)].weapon) {
            activeSlot = i;
            showActive();
            return;
        }
    if (grenadeWeapon && grenadeWeapon->ammo > 0) {
        setGrenadeOut(true);
        return;
    }
    for (int i = 0; i < count; ++i)
        if (slots[static_cast<std::size_t>(i)].weapon) {
            activeSlot = i;
            break;
        }
    showActive();
}

}  // namespace engine
