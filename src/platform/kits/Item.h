#pragma once
// Item: the record of a thing the player can carry, on a pickup node (tagged
// "Item") in the level. KitInventory holds items; weapons draw rounds from
// the ammunition items whose id is their ammunition item id.

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

enum class ItemType : std::int32_t { none = 0, weapon = 1, ammo = 2, consumable = 3 };

// Parameterless events with listeners bound in the scene; two distinct types.
struct OnUseEvent : CallbackList<> {};
struct OnPickupEvent : CallbackList<> {};

class Item : public Component {
public:
    std::int32_t id = 0;
    std::string title;
    std::string description;
    ItemType type = ItemType::none;
    std::string icon;  // picture name
    std::int32_t ammo = 0;  // rounds, for an ammunition item
    // Raised by the kit: onUseEvent when the item is used from the inventory,
    // onPickupEvent when it enters the inventory. Empty when none was made.
    std::optional<OnUseEvent> onUseEvent{std::in_place};
    std::optional<OnPickupEvent> onPickupEvent{std::in_place};

    Item() = default;
    // No event objects are made.
    Item(std::int32_t itemId, std::string itemTitle, std::string itemDescription, ItemType itemType);
    // The inventory screen's copy: id, title, description, icon and type;
    // ammo stays 0 and no events are made.
    Item(const Item& item);

    // A scene copy (World::instantiate) keeps everything, events included.
    std::unique_ptr<Component> clone() const override;
};

}  // namespace engine
