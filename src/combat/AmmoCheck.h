#pragma once
// AmmoCheck: the ammunition items the inventory holds, and their total.
//
// Every frame (update) ammoItems is brought in line with the inventory's
// characterItems: its ammunition items, in inventory order, each once.
// Items the kit removed (used up, dropped) leave the list, so the total
// never counts rounds the player no longer has.
// CountAmmo: the sum of their rounds in 32-bit signed arithmetic; a total
// outside that range throws std::overflow_error rather than wrapping.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kits/Item.h"
#include "platform/kits/KitInventory.h"

#include <cstdint>
#include <string>
#include <vector>

class AmmoCheck : public engine::Copyable<AmmoCheck> {
public:
    std::string neededAmmoName;
    engine::Ref<engine::KitInventory> inventory{"inventory"};
    std::vector<engine::Ref<engine::Item>> ammoItems;

    void start() override;
    void update() override;
    std::int32_t CountAmmo() const;
};
