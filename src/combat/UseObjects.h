#pragma once
// UseObjects: picking things up by looking at them. Its node's position and
// forward are the look ray, `distance` long.
//
// start: finds the active "UseCursor" node (and its first text label) and
// hides it; finds the scene's KitInventory and InputManager; with touch
// controls in use, finds the active "UseButton" node and hides it.
// Every frame, Pickup(): a pickup (a node tagged "Item" with an Item or a
// KitWeaponPickup) under the ray shows the cursor with its name (and, in
// touch mode, the use button). Keyboard: the Use key going down this frame
// hands it over. Touch: the button's click action is rebuilt every frame
// for the pickup under the ray; only a tap hands it over. Nothing under the
// ray, or a hit on anything untagged: the cursor (and button) hide and the
// label empties.

#include "controls/InputManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"
#include "platform/kits/KitInventory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class UseObjects : public engine::Copyable<UseObjects> {
public:
    float distance = 1.5f;  // metres
    engine::Ref<engine::SceneNode> use;
    engine::Ref<engine::SceneNode> useCursor{"useCursor"};
    engine::Ref<engine::Text> useText{"useText"};
    engine::Ref<InputManager> input{"input"};
    engine::Ref<engine::KitInventory> inventory{"inventory"};
    engine::Ref<engine::Button> useButton{"useButton"};

    void start() override;
    void update() override { Pickup(); }
    void Pickup();

private:
    void hide(bool touch);
};
