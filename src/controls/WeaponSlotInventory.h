#pragma once
// WeaponSlotInventory: a HUD widget that mirrors slot `slotIndex` of the
// weapon manager every frame: icon, name, magazine count and the drop
// button (shown only while the slot holds a weapon; what it does is bound
// in the scene). start: image = the Image on its own node, weaponManager =
// the first active KitWeaponManager. `activeMark`, when set, shows while the
// slot holds the weapon in hand. Without a manager, or with slotIndex past
// the slots, the widget is left as it is.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kits/KitWeaponManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdint>

class WeaponSlotInventory : public engine::Copyable<WeaponSlotInventory> {
public:
    engine::Ref<engine::Text> weaponName{"weaponName"};
    engine::Ref<engine::Text> ammoCount{"ammoCount"};
    std::int32_t slotIndex = 0;
    engine::Ref<engine::Button> dropButton{"dropButton"};
    engine::Ref<engine::Image> image{"image"};
    engine::Ref<engine::KitWeaponManager> weaponManager{"weaponManager"};
    engine::Ref<engine::SceneNode> activeMark;  // optional

    void start() override;
    void update() override;
};
