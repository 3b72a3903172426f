/*
 * Keeps the carried items in the order they were given and tells listeners about each arrival and
 * removal. The list is changed before the callbacks run, so a listener already sees the new
 * contents. Ammunition is counted and taken across all items with the same id.
 */
#include "platform/kits/KitInventory.h"

#include "platform/core/SceneNode.h"

#include <algorithm>
#include <limits>

namespace engine {

void KitInventory::start() {
    for (const Ref<Item>& item : startingItems)
        if (item) GiveItem(*item);
}

bool KitInventory::GiveItem(Item& item) {
    if (!hasFreeSlot()) return false;
    // A second entry for one item would count its rounds twice.
    if (std::find(characterItems.begin(), characterItems.end(), &item) != characterItems.end()) return false;
    characterItems.emplace_back(item);
    item.node().setActive(false);
    if (item.onPickupEvent) item.onPickupEvent->invoke();
    itemAdded.invoke(item);
    return true;
}

void KitInventory::UseItem(Item& item) {
    if (item.onUseEvent) item.onUseEvent->invoke();
}

void KitInventory::RemoveItem(Item& item) {
    const auto it = std::find(characterItems.begin(), characterItems.end(), &item);
    if (it == characterItems.end()) return;
    characterItems.erase(it);
    itemRemoved.invoke(item);
}

std::int32_t KitInventory::countAmmo(std::int32_t ammoItemId) const {
    // Summed in 64 bits so that several large stacks cannot overflow before the clamp below.
    std::int64_t total = 0;
    for (const Ref<Item>& ref : characterItems) {
        const Item* item = ref.get();
        if (item && item->type == ItemType::ammo && item->id == ammoItemId) total += std::max(item->ammo, 0);
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t KitInventory::takeAmmo(std::int32_t ammoItemId, std::int32_t wanted) {
    std::int32_t taken = 0;
    // Removal waits until the loop is over, because RemoveItem erases from the list being walked.
    std::vector<Item*> emptied;
    for (const Ref<Item>& ref : characterItems) {
        if (taken >= wanted) break;
        Item* item = ref.get();
        if (!item || item->type != ItemType::ammo || item->id != ammoItemId || item->ammo <= 0) continue;
        // Wanting 30 from stacks of 20 and 15 takes 20, then min(15, 10) = 10; the first stack is
        // removed and the second keeps 5.
        const std::int32_t take = std::min(item->ammo, wanted - taken);
        item->ammo -= take;
        taken += take;
        if (item->ammo == 0) emptied.push_back(item);
    }
    for (Item* item : emptied) RemoveItem(*item);
    return taken;
}

}  // namespace engine
