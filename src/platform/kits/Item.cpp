/*
 * Builds and copies item records, with two depths of copy: the copy constructor leaves out ammo
 * and events, and clone adds them back.
 */
#include "platform/kits/Item.h"

namespace engine {

Item::Item(std::int32_t itemId, std::string itemTitle, std::string itemDescription, ItemType itemType)
    : id(itemId),
      title(std::move(itemTitle)),
      description(std::move(itemDescription)),
      type(itemType),
      onUseEvent(std::nullopt),
      onPickupEvent(std::nullopt) {}

Item::Item(const Item& item)
    : Component(item),
      id(item.id),
      title(item.title),
      description(item.description),
      type(item.type),
      icon(item.icon),
      onUseEvent(std::nullopt),
      onPickupEvent(std::nullopt) {}

std::unique_ptr<Component> Item::clone() const {
    // Starts from the reduced copy, so a new field must be added to the copy constructor or here,
    // or clones will lose it.
    auto copy = std::make_unique<Item>(*this);
    copy->ammo = ammo;
    copy->onUseEvent = onUseEvent;
    copy->onPickupEvent = onPickupEvent;
    return copy;
}

}  // namespace engine
