#pragma once
// KitInventory: the items the player carries.
//
// GiveItem (the use component, a tap on the use button): with a free slot
// the item is appended to characterItems, its node is switched off (kept in
// the scene, not destroyed), its onPickupEvent is raised and itemAdded runs;
// without one nothing happens. startingItems are given at start, in order.
// Weapons take rounds with takeAmmo: items are emptied oldest first, and an
// item whose ammo reaches 0 leaves the inventory (itemRemoved runs).

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kits/Item.h"

#include <cstdint>
#include <vector>

namespace engine {

class KitInventory : public Copyable<KitInventory> {
public:
    int slots = 12;  // how many items it holds
    std::vector<Ref<Item>> characterItems;
    std::vector<Ref<Item>> startingItems;

    CallbackList<Item&> itemAdded;
    CallbackList<Item&> itemRemoved;

    bool hasFreeSlot() const { return static_cast<int>(characterItems.size()) < slots; }
    // Returns whether the item was taken.
    bool GiveItem(Item& item);
    // The inventory screen's use: raises the item's onUseEvent.
    void UseItem(Item& item);
    void RemoveItem(Item& item);

    // Rounds of ammunition item `ammoItemId` carried (saturates at the int maximum).
    std::int32_t countAmmo(std::int32_t ammoItemId) const;
    // Takes up to `wanted` rounds; returns how many it took.
    std::int32_t takeAmmo(std::int32_t ammoItemId, std::int32_t wanted);

    void start() override;
};

}  // namespace engine
