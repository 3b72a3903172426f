/*
 * Rebuilds the list of ammunition items from the inventory every frame, and sums their rounds on
 * request from that list.
 */
#include "combat/AmmoCheck.h"

#include "platform/core/World.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

using namespace engine;

void AmmoCheck::start() { inventory = world().findComponent<KitInventory>(); }

void AmmoCheck::update() {
    ammoItems.clear();
    for (const Ref<Item>& item : inventory->characterItems)
        if (item && item->type == ItemType::ammo && std::find(ammoItems.begin(), ammoItems.end(), item) == ammoItems.end())
            ammoItems.push_back(item);
}

std::int32_t AmmoCheck::CountAmmo() const {
    std::int32_t total = 0;
    for (const Ref<Item>& item : ammoItems) {
        if (!item) continue;
        // The builtin reports overflow instead of wrapping, so the check comes with the addition
        // itself.
        if (__builtin_add_overflow(total, item->ammo, &total))
            throw std::overflow_error("ammunition total is outside the 32-bit range");
    }
    return total;
}
