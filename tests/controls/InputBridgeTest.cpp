/*
 * Drives a small weapon setup through the calls of a touch rig and checks what reaches the rifle
 * and the grenade. The fixture builds manager, weapons and rig in a bare world and lets two frames
 * pass, so a test begins with the rifle as the active weapon. Fire is a held state that acts as
 * frames go by, whereas aiming toggles within the call itself. The last two tests put slot widgets
 * and input managers of their own into the same world and read them after one frame.
 */
#include "controls/InputManager.h"
#include "controls/MobileInputRig.h"
#include "controls/WeaponSlotInventory.h"

#include "combat/BalisticProjectile.h"
#include "platform/core/World.h"
#include "platform/kits/KitWeaponManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/kits/KitTestSupport.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A manager with one rifle in slot 0, slot 1 empty, and a grenade.
class InputBridgeTest : public testing_support::EngineTest {
protected:
    InputBridgeTest() {
        SceneNode& shot = world().createNode("Shot");
        // The projectile node is switched off before its components go on, so the pattern the
        // rifle fires from does not itself fly about in the world.
        shot.setActive(false);
        shot.addComponent<Rigidbody>().useGravity = false;
        shot.addComponent<BalisticProjectile>();

        SceneNode& player = world().createNode("Player");
        manager = &player.addComponent<KitWeaponManager>();
        // Two slots for one gun: slot 0 takes the rifle during the frames below, and slot 1 stays
        // empty for the tests that select it.
        manager->slots.resize(2);
        SceneNode& gunNode = world().createNode("Rifle", &player);
        rifle = &gunNode.addComponent<KitWeapon>();
        rifle->weaponName = "Rifle";
        rifle->haveWeapon = true;
        rifle->fireInterval = 0.25f;
        rifle->magazineSize = 100;
        rifle->ammo = 100;
        rifle->aim = gunNode;
        rifle->projectile = shot;
        manager->weapons.emplace_back(*rifle);

        SceneNode& grenadeNode = world().createNode("Grenade", &player);
        grenade = &grenadeNode.addComponent<KitWeapon>();
        grenade->isGrenade = true;
        grenade->animator = grenadeNode.addComponent<Animator>();
        // A disabled grenade counts as put away; tests bring it out with setEnabled(true), which
        // sends held fire to it instead of the rifle.
        grenade->setEnabled(false);
        manager->grenadeWeapon = *grenade;

        rig = &world().createNode("Rig").addComponent<MobileInputRig>();
        frames(2);  // starts, then the manager's first offer
    }

    // Plain pointers into nodes the world owns; they are set once in the constructor and must not
    // be deleted here.
    KitWeaponManager* manager = nullptr;
    KitWeapon* rifle = nullptr;
    KitWeapon* grenade = nullptr;
    MobileInputRig* rig = nullptr;
};

TEST_F(InputBridgeTest, HeldFireShootsAtTheWeaponsOwnRateAndStopsOnRelease) {
    ASSERT_EQ(manager->activeWeapon(), rifle);
    rig->SetFire(true);
    runSeconds(1.0);  // 60 frames: shots at 0, 0.25, 0.5, 0.75 s
    EXPECT_EQ(rifle->ammo, 96);
    rig->SetFire(false);
    runSeconds(1.0);
    EXPECT_EQ(rifle->ammo, 96);
}

TEST_F(InputBridgeTest, WithTheGrenadeOutHeldFireAsksForAThrowEveryFrameAndLeavesTheRifle) {
    grenade->setEnabled(true);
    rig->SetFire(true);
    // Trigger and flag are cleared before each frame, so a request left over from the frame before
    // cannot pass for a new one.
    for (int i = 0; i < 3; ++i) {
        grenade->animator->ResetTrigger("Throw");
        grenade->isThrowingGrenade = false;
        frames(1);
        EXPECT_TRUE(grenade->animator->isTriggerSet("Throw"));
        EXPECT_TRUE(grenade->isThrowingGrenade);
    }
    EXPECT_EQ(rifle->ammo, 100);
}

// A long press is one throw; each new press is another, no faster than the
// grenade's throw interval.
TEST_F(InputBridgeTest, EachPressOfFireWithTheGrenadeOutThrowsOneGrenade) {
    kit_testing::HookRecorder hooks(world());  // counts the throws, without a level around them
    setKitHooks(&hooks);
    // Declared after the recorder and so destroyed before it: the global hook pointer is cleared
    // while the recorder still exists, even when the test is left early.
    struct Restore {
        ~Restore() { setKitHooks(nullptr); }
    } restore;
    grenade->haveWeapon = true;
    grenade->ammo = 3;
    grenade->aim = grenade->node();
    grenade->setEnabled(true);
    // Ammo and time carry over from step to step, so their order matters. From 3 grenades the
    // first press leaves 2 although it lasts 2.5 s, the second leaves 1, and the third, made too
    // early, is kept while held and throws the last one once the interval has passed.
    struct Step {
        const char* what;
        bool held;
        double seconds;
        int ammoAfter;
    };
    const Step steps[] = {
        {"held for 2.5 s", true, 2.5, 2},
        {"let go", false, 0.1, 2},
        {"pressed again", true, 0.1, 1},
        {"let go and pressed at once, inside the interval", false, 1.0 / 60.0, 1},
        {"held until the interval allows", true, 1.0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        rig->SetFire(step.held);
        runSeconds(step.seconds);
        EXPECT_EQ(grenade->ammo, step.ammoAfter);
        // The recorder counts from the start of the test, so the expected total is the grenades
        // used so far: with 1 left, 3 - 1 = 2 throws.
        EXPECT_EQ(hooks.count("grenadeThrown"), 3 - step.ammoAfter);
    }
    EXPECT_EQ(rifle->ammo, 100);
}

TEST_F(InputBridgeTest, AimTogglesAndEmptySlotsIgnoreAimAndReload) {
    rig->Aim();
    EXPECT_TRUE(rifle->isAiming);
    rig->Aim();
    EXPECT_FALSE(rifle->isAiming);

    // The rifle still sits in slot 0, so a call that fell back to it, or to the last weapon used,
    // would show in its flags or its ammo.
    manager->activeSlot = 1;  // empty
    rig->Aim();
    rig->Reload();
    rig->Fire();
    EXPECT_FALSE(rifle->isAiming);
    EXPECT_FALSE(rifle->isReloading());
    EXPECT_EQ(rifle->ammo, 100);
}

TEST_F(InputBridgeTest, SlotWidgetsMirrorTheirSlotEveryFrame) {
    SceneNode& widgetNode = world().createNode("Slot");
    auto& image = widgetNode.addComponent<Image>();
    auto& widget = widgetNode.addComponent<WeaponSlotInventory>();
    // Both labels start with text that no case expects, so the empty slot passes only if the
    // widget really clears them.
    widget.weaponName = world().createNode("Name", &widgetNode).addComponent<Text>("stale");
    widget.ammoCount = world().createNode("Ammo", &widgetNode).addComponent<Text>("stale");
    SceneNode& drop = world().createNode("Drop", &widgetNode);
    widget.dropButton = drop.addComponent<Button>();
    drop.setActive(false);  // as a scene may author it: the widget must show it
    rifle->settings.icon = "rifle";

    struct Case {
        int slot;
        int ammo;
        const char* name;
        const char* count;
        const char* picture;
        float alpha;
        bool dropShown;
    };
    const Case cases[] = {
        {0, 100, "Rifle", "100", "rifle", 1.0f, true},
        {0, 0, "Rifle", "0", "rifle", 1.0f, true},  // an empty magazine still shows a count
        {1, 0, "", "", "", 0.0f, false},
        {0, 30, "Rifle", "30", "rifle", 1.0f, true},  // shown again once a weapon is back
    };
    // The cases run on one widget in this order: filled, magazine empty, slot empty, filled again.
    // The last one shows that the drop button and the picture come back after being hidden.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        widget.slotIndex = c.slot;
        rifle->ammo = c.ammo;
        frames(1);
        EXPECT_EQ(widget.weaponName->text, c.name);
        EXPECT_EQ(widget.ammoCount->text, c.count);
        EXPECT_EQ(image.picture, c.picture);
        // All four channels follow alpha, so an empty slot is expected as (0, 0, 0, 0) and not as
        // white with no opacity.
        EXPECT_EQ(image.color, glm::vec4(c.alpha, c.alpha, c.alpha, c.alpha));
        EXPECT_EQ(drop.activeSelf(), c.dropShown);
    }
}

TEST_F(InputBridgeTest, TheLastInputManagerCreatedDecidesTouchMode) {
    // The mode is a static that outlives a pass, so both outcomes are tried: first false then true
    // must give true, and first true then false must give false. A value that merely stuck would
    // fail one of them.
    for (bool last : {true, false}) {
        {
            // The inner block ends the scope before the frame runs, so both managers are created,
            // in order, by the time the mode is read.
            World::BuildScope scope(world());  // the fields are in place before creation, as in a scene
            world().createNode("First").addComponent<InputManager>()._useMobileInput = !last;
            world().createNode("Second").addComponent<InputManager>()._useMobileInput = last;
        }
        frames(1);
        EXPECT_EQ(InputManager::useMobileInput, last);
    }
}

}  // namespace
