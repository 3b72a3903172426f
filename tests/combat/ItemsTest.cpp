/*
 * Puts items into an inventory and checks what the ammunition check, the inventory's own count and
 * the tooltip make of them. The fixture places the inventory and the check on separate nodes, and
 * carried() makes an item and hands it over. The check catches up as frames run, so a test lets at
 * least one pass before it reads the total.
 */
#include "combat/AmmoCheck.h"
#include "combat/Tooltip.h"

#include "platform/core/World.h"
#include "platform/kits/KitInventory.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace engine;

namespace {

class ItemsTest : public testing_support::EngineTest {
protected:
    ItemsTest() {
        inventory = &world().createNode("Inventory").addComponent<KitInventory>();
        check = &world().createNode("AmmoCheck").addComponent<AmmoCheck>();
    }
    // The default id of 1 is the one that takeAmmo(1, ...) and countAmmo(1) ask for below.
    Item& carried(ItemType type, int ammo, int id = 1) {
        auto& item = world().createNode("Item").addComponent<Item>();
        item.type = type;
        item.ammo = ammo;
        item.id = id;
        EXPECT_TRUE(inventory->GiveItem(item));
        return item;
    }

    KitInventory* inventory = nullptr;
    AmmoCheck* check = nullptr;
};

TEST_F(ItemsTest, AmmunitionItemsAreGatheredOnceAndTotalled) {
    Item& a = carried(ItemType::ammo, 30);
    carried(ItemType::consumable, 99);
    Item& b = carried(ItemType::ammo, 12);
    // Several frames, so that an item gathered again on a later one would show as a third entry.
    // The total is 30 + 12 = 42; the consumable's 99 stay out of it.
    frames(3);
    ASSERT_EQ(check->ammoItems.size(), 2u);
    EXPECT_EQ(check->ammoItems[0].get(), &a);
    EXPECT_EQ(check->ammoItems[1].get(), &b);
    EXPECT_EQ(check->CountAmmo(), 42);
}

TEST_F(ItemsTest, ItemsTheInventoryNoLongerHoldsStopCounting) {
    carried(ItemType::ammo, 30);
    Item& used = carried(ItemType::ammo, 12);
    frames(1);
    inventory->RemoveItem(used);
    frames(1);
    EXPECT_EQ(check->CountAmmo(), 30);
    EXPECT_EQ(inventory->takeAmmo(1, 30), 30);  // a reload empties the other one
    frames(1);
    EXPECT_EQ(check->CountAmmo(), 0);
    EXPECT_TRUE(check->ammoItems.empty());
}

TEST_F(ItemsTest, ATotalBeyondThirtyTwoBitsIsAnErrorNotAWrap) {
    carried(ItemType::ammo, std::numeric_limits<std::int32_t>::max());
    carried(ItemType::ammo, 1);
    frames(1);
    // 2147483647 + 1 does not fit a signed 32-bit total: the check throws, while the kit's count
    // stops at the maximum.
    EXPECT_THROW(check->CountAmmo(), std::overflow_error);
    EXPECT_EQ(inventory->countAmmo(1), std::numeric_limits<std::int32_t>::max()) << "the kit's reserve saturates";
}

TEST_F(ItemsTest, AFullInventoryTakesNothing) {
    // The one slot goes to the carried item. The refused one stays switched on, where an accepted
    // item is switched off.
    inventory->slots = 1;
    carried(ItemType::ammo, 5);
    auto& extra = world().createNode("Extra").addComponent<Item>();
    EXPECT_FALSE(inventory->GiveItem(extra));
    EXPECT_TRUE(extra.node().activeSelf());
    EXPECT_EQ(inventory->characterItems.size(), 1u);
}

TEST_F(ItemsTest, TakingAnItemSwitchesItOffAndRaisesItsPickupEvent) {
    auto& item = world().createNode("Box").addComponent<Item>();
    int pickedUp = 0;
    item.onPickupEvent->add([&] { ++pickedUp; });
    ASSERT_TRUE(inventory->GiveItem(item));
    EXPECT_FALSE(item.node().activeSelf());
    EXPECT_EQ(pickedUp, 1);
}

TEST_F(ItemsTest, TheInventoryScreensCopyCarriesNoRoundsAndTheFourFieldFormNoEvents) {
    auto& original = world().createNode("Box").addComponent<Item>();
    original.id = 4;
    original.title = "Rifle rounds";
    original.description = "30 of them";
    original.icon = "rounds";
    original.type = ItemType::ammo;
    original.ammo = 30;
    // The copy takes over the id, texts, icon and type but starts at 0 rounds, so the 30 stay with
    // the original alone.
    const Item copy(original);
    EXPECT_EQ(copy.id, 4);
    EXPECT_EQ(copy.title, "Rifle rounds");
    EXPECT_EQ(copy.description, "30 of them");
    EXPECT_EQ(copy.icon, "rounds");
    EXPECT_EQ(copy.type, ItemType::ammo);
    EXPECT_EQ(copy.ammo, 0);
    EXPECT_FALSE(copy.onUseEvent.has_value());
    const Item made(2, "Medkit", "Heals", ItemType::consumable);
    EXPECT_EQ(made.ammo, 0);
    EXPECT_TRUE(made.icon.empty());
    EXPECT_FALSE(made.onPickupEvent.has_value());
}

TEST_F(ItemsTest, TheTooltipShowsTitleAndDescriptionAndSwitchesOn) {
    SceneNode& box = world().createNode("Tooltip");
    auto& tip = box.addComponent<Tooltip>();
    auto& label = world().createNode("Text", &box).addComponent<Text>();
    // Switched off first, so that the last check proves GenerateContent switched it on. Nothing
    // here hands the label to the tooltip; it is reached as a child of the box.
    box.setActive(false);
    Item item(1, "Medkit", "Heals 50", ItemType::consumable);
    tip.GenerateContent(item);
    EXPECT_EQ(label.text, "Medkit\nHeals 50\n");
    EXPECT_TRUE(box.activeSelf());
}

}  // namespace
