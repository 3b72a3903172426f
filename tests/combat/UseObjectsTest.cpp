/*
 * Sets up a small world with input, an inventory, a HUD and a view, then places boxes in front of
 * the view to see what UseObjects shows and takes. What it finds ahead appears through the cursor
 * and its label; a key press or a button tap then tries to take it. The tests step frames between
 * placing, pressing and checking, because the display follows the view frame by frame. Several
 * cases share a test, so the world is emptied and built again between them.
 */
#include "combat/UseObjects.h"

#include "combat/BalisticProjectile.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/KitTestSupport.h"
#include "platform/kits/KitWeaponManager.h"
#include "platform/kits/KitWeaponPickup.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The view at the origin looking down -Z; the use cursor and use button on a HUD.
class UseObjectsTest : public kit_testing::KitTest {
protected:
    // Without this a second build in the same test would add another input, inventory and view
    // beside the first. The fixture's pointers are stale from here until build sets them again.
    void clear() {
        for (SceneNode* root : world().roots()) world().destroy(*root);
        frames(1);
    }
    // The touch flag chooses between the on-screen button and the E key. The scope stays open
    // until the function returns, so it spans the creation and setup of all these nodes.
    void build(bool touch) {
        World::BuildScope scope(world());
        auto& input = world().createNode("Input").addComponent<InputManager>();
        input._useMobileInput = touch;
        input.Use = KeyCode::E;
        inventory = &world().createNode("Inventory").addComponent<KitInventory>();
        SceneNode& hud = world().createNode("HUD");
        hud.addComponent<Canvas>();
        cursor = &world().createNode("UseCursor", &hud);
        label = &world().createNode("Label", cursor).addComponent<Text>();
        SceneNode& buttonNode = world().createNode("UseButton", &hud);
        buttonNode.addComponent<UiRect>();
        button = &buttonNode.addComponent<Button>();
        use = &world().createNode("View").addComponent<UseObjects>();
    }
    SceneNode& pickupAt(const char* name, float metres, const char* tag = "Item") {
        SceneNode& n = world().createNode(name);
        // The box is 0.2 deep, so its centre lies 0.1 behind the face: 1.4 metres puts the centre
        // at z = -1.5 and the face at -1.4.
        n.setPosition({0.0f, 0.0f, -metres - 0.1f});  // its near face `metres` away
        n.setTag(tag);
        n.addComponent<BoxCollider>().setSize(glm::vec3(0.2f));
        return n;
    }
    Item& itemAt(const char* title, float metres) {
        auto& item = pickupAt(title, metres).addComponent<Item>();
        item.title = title;
        return item;
    }
    // Queues both edges of the key together, so the press and release arrive in the same batch of
    // input. The caller must run a frame before looking at the result.
    void pressUse() {
        engine_->input().queueKeyDown(KeyCode::E);
        engine_->input().queueKeyUp(KeyCode::E);
    }

    KitInventory* inventory = nullptr;
    SceneNode* cursor = nullptr;
    Text* label = nullptr;
    Button* button = nullptr;
    UseObjects* use = nullptr;
};

TEST_F(UseObjectsTest, AnItemWithinReachShowsItsTitleAndBeyondItNothingShows) {
    struct Case {
        float metres;
        bool shown;
    };
    // The two distances bracket the reach, which ends somewhere between 1.4 and 1.6 metres.
    for (const Case c : {Case{1.4f, true}, Case{1.6f, false}}) {
        SCOPED_TRACE(c.metres);
        clear();
        build(false);
        // Text left over from before, so an empty label at the end has really been written.
        label->text = "stale";
        itemAt("Rifle rounds", c.metres);
        frames(2);
        EXPECT_EQ(cursor->activeSelf(), c.shown);
        EXPECT_EQ(label->text, c.shown ? "Rifle rounds" : "");
    }
}

TEST_F(UseObjectsTest, TheUseKeyTakesTheItemOnTheFrameItGoesDownUnlessTheInventoryIsFull) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        clear();
        build(false);
        // An inventory with no slots is full from the start, without having to fill it.
        inventory->slots = full ? 0 : 4;
        Item& item = itemAt("Medkit", 1.0f);
        frames(2);
        pressUse();
        frames(1);
        EXPECT_EQ(inventory->characterItems.size(), full ? 0u : 1u);
        // A taken item is switched off, while a refused one stays active.
        EXPECT_EQ(item.node().activeSelf(), full);
        frames(1);
        EXPECT_EQ(cursor->activeSelf(), full) << "a taken item is gone from the view the next frame";
    }
}

TEST_F(UseObjectsTest, InTouchModeOnlyATapTakesAndItTakesWhatIsUnderTheView) {
    clear();
    build(true);
    Item& first = itemAt("First", 1.0f);
    frames(2);
    EXPECT_TRUE(button->node().activeSelf());
    EXPECT_TRUE(inventory->characterItems.empty()) << "never taken without a tap";
    first.node().setPosition({5.0f, 0.0f, 0.0f});  // the view moves on to another one
    Item& second = itemAt("Second", 1.0f);
    // This frame lets the view pick up the second item before the tap; the first was in view until
    // now.
    frames(1);
    button->click();
    // No frame runs between the tap and this check, so the click itself must do the taking.
    ASSERT_EQ(inventory->characterItems.size(), 1u);
    EXPECT_EQ(inventory->characterItems[0].get(), &second);
}

TEST_F(UseObjectsTest, WallsHideTheCursorAndATaggedNodeWithNeitherKindKeepsTheLabel) {
    clear();
    build(false);
    // Its near face is at 0.5 metres, ahead of the item's at 1.0, and its empty tag makes it a
    // plain obstacle.
    SceneNode& crate = pickupAt("Crate", 0.5f, "");
    itemAt("Behind the crate", 1.0f);
    frames(2);
    EXPECT_FALSE(cursor->activeSelf()) << "only the nearest collider on the ray counts";

    crate.setActive(false);
    frames(1);
    EXPECT_EQ(label->text, "Behind the crate");
    // Carries the Item tag but has neither an Item nor a weapon pickup on it: the cursor shows,
    // yet there is no name to write, so the previous text remains.
    SceneNode& odd = pickupAt("Odd", 0.5f);
    frames(1);
    EXPECT_TRUE(cursor->activeSelf());
    EXPECT_EQ(label->text, "Behind the crate");
    odd.setTag("Untagged");
    frames(1);
    EXPECT_FALSE(cursor->activeSelf());
    EXPECT_EQ(label->text, "");
}

TEST_F(UseObjectsTest, AWeaponAlreadyCarriedShowsItsNameAndStaysWhereItLies) {
    clear();
    build(false);
    auto& manager = world().createNode("Weapons").addComponent<KitWeaponManager>();
    // The second slot stays free after the rifle is equipped, so the refusal below cannot come
    // from a lack of room.
    manager.slots.resize(2);
    auto& rifle = world().createNode("Rifle").addComponent<KitWeapon>();
    rifle.weaponName = "Rifle";
    SceneNode& shot = world().createNode("Shot");
    shot.setActive(false);
    shot.addComponent<BalisticProjectile>();
    rifle.projectile = shot;
    manager.weapons.emplace_back(rifle);
    SceneNode& lying = pickupAt("RiflePickup", 1.0f);
    auto& pickup = lying.addComponent<KitWeaponPickup>();
    pickup.weaponNameToEquip = "Rifle";
    int taken = 0;
    // Counts the pickup's own signal, so a refusal that still announced itself would be noticed.
    pickup.taken.add([&] { ++taken; });
    manager.EquipWeapon("Rifle", 30, nullptr);
    frames(2);
    EXPECT_EQ(label->text, "Rifle");
    pressUse();
    frames(1);
    EXPECT_TRUE(lying.activeSelf());
    EXPECT_EQ(manager.slots[1].weapon.get(), nullptr);
    EXPECT_EQ(taken, 0) << "a refused pickup is not taken";
}

}  // namespace
