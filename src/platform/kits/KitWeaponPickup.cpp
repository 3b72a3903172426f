/*
 * Passes its own node to the manager for keeping; a refused equip raises nothing and leaves the
 * pickup usable.
 */
#include "platform/kits/KitWeaponPickup.h"

#include "platform/core/World.h"
#include "platform/kits/KitWeaponManager.h"

namespace engine {

void KitWeaponPickup::start() {
    if (!manager) manager = world().findComponent<KitWeaponManager>();
}

void KitWeaponPickup::Pickup() {
    if (manager->EquipWeapon(weaponNameToEquip, ammo, &node())) taken.invoke();
}

}  // namespace engine
