/*
 * Works out each frame what the player is looking at and offers to hand it over. start gathers the
 * nodes and components that Pickup relies on, so it has to run first. Pickup casts one ray, then
 * splits by input mode: a key press acts at once, while the touch button gets a handler that acts
 * on a later tap.
 */
#include "combat/UseObjects.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/Item.h"
#include "platform/kits/KitWeaponPickup.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <fmt/format.h>

using namespace engine;

namespace {
constexpr std::string_view kItemTag = "Item";

// Throws instead of returning null, so a scene without the node stops at start with its name.
SceneNode& requireActive(World& world, std::string_view name) {
    SceneNode* n = world.findByName(name);
    if (!n) throw ContentError(fmt::format("no active node named \"{}\"", name));
    return *n;
}
}  // namespace

void UseObjects::start() {
    World& w = world();
    useCursor = requireActive(w, "UseCursor");
    useText = useCursor->getComponentInChildren<Text>(true);
    // Hidden only after the lookup, which needs the node active.
    useCursor->setActive(false);
    inventory = w.findComponent<KitInventory>();
    input = w.findComponent<InputManager>();
    if (InputManager::useMobileInput) {
        SceneNode& button = requireActive(w, "UseButton");
        useButton = button.getComponent<Button>();
        button.setActive(false);
    }
}

void UseObjects::hide(bool touch) {
    useCursor->setActive(false);
    // useButton is filled in start for touch input only, hence the guard.
    if (touch) useButton->node().setActive(false);
    useText->text = "";
}

void UseObjects::Pickup() {
    const bool touch = InputManager::useMobileInput;
    RaycastHit hit;
    if (!world().physics().raycast(node().position(), node().forward(), distance, hit)) {
        hide(touch);
        return;
    }
    SceneNode& struck = hit.collider->node();
    if (!struck.compareTag(kItemTag)) {
        use = nullptr;
        hide(touch);
        return;
    }
    use = struck;
    useCursor->setActive(true);
    if (touch) useButton->node().setActive(true);

    if (Item* item = struck.getComponent<Item>()) {
        useText->text = item->title;
        if (!touch) {
            if (world().input().keyDown(input->Use)) {
                inventory->GiveItem(*item);
                use = nullptr;
            }
            return;
        }
        // Handlers from earlier frames go first, or one tap would hand over several pickups.
        useButton->onClick.removeAll();
        // Runs on a later tap, when either object may be gone, so both refs are tested again.
        useButton->onClick.add([self = Ref<UseObjects>(this), taken = Ref<Item>(item)] {
            if (self && taken) self->inventory->GiveItem(*taken);
        });
        use = nullptr;
        return;
    }
    if (KitWeaponPickup* weapon = struck.getComponent<KitWeaponPickup>()) {
        useText->text = weapon->weaponNameToEquip;
        if (!touch) {
            if (world().input().keyDown(input->Use)) weapon->Pickup();
            return;
        }
        useButton->onClick.removeAll();
        useButton->onClick.add([taken = Ref<KitWeaponPickup>(weapon)] {
            if (taken) taken->Pickup();
        });
        use = nullptr;
    }
}
