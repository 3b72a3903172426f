/*
 * Copies one weapon slot into its HUD widgets by polling, so a pickup, drop or shot appears on the
 * next update without any event. The filled and empty branches write the same fields, so nothing
 * of a former weapon stays behind.
 */
#include "controls/WeaponSlotInventory.h"

#include "platform/core/World.h"

#include <fmt/format.h>

using namespace engine;

void WeaponSlotInventory::start() {
    image = node().getComponent<Image>();
    weaponManager = world().findComponent<KitWeaponManager>();
}

void WeaponSlotInventory::update() {
    // The sign is tested before the index is cast to an unsigned type, where a negative value
    // would become huge.
    if (!weaponManager || slotIndex < 0 || slotIndex >= static_cast<std::int32_t>(weaponManager->slots.size()))
        return;
    const KitWeapon* w = weaponManager->slots[static_cast<std::size_t>(slotIndex)].weapon.get();
    // An empty slot stays unmarked even when it is the active one.
    if (activeMark) activeMark->setActive(w && weaponManager->activeSlot == slotIndex);
    if (w) {
        image->picture = w->settings.icon;
        ammoCount->text = fmt::format("{}", w->ammo);
        weaponName->text = w->weaponName;
        image->color = {1.0f, 1.0f, 1.0f, 1.0f};
        dropButton->node().setActive(true);
    } else {
        image->picture.clear();
        ammoCount->text = "";
        weaponName->text = "";
        // Zero alpha hides the icon but leaves the node active, which this component shares with
        // the image.
        image->color = {0.0f, 0.0f, 0.0f, 0.0f};
        dropButton->node().setActive(false);
    }
}
