#pragma once
// The level HUD's touch controls: the eleven on-screen controls with their
// layout appliers, the weapon slot widgets, the use cursor and use button,
// and the minimap with the player's icon and the enemies' dots. Bound to
// the input bridge, the weapon manager and the player's body.

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"

class MobileInputRig;

namespace engine {
class KitFirstPersonController;
class KitWeaponManager;
}  // namespace engine

namespace content {

inline constexpr int kWeaponSlots = 4;

struct TouchControlBindings {
    MobileInputRig& rig;
    engine::KitWeaponManager& weapons;
    engine::KitFirstPersonController& body;
    engine::SceneNode& player;
};

// Under `play` ("HUD/GamePlayPanel"): "Controls/<name>" for ten controls
// (the grenade button already exists and gets its applier), "Slots/Slot1..",
// "UseCursor", "UseButton", "Minimap".
void buildTouchControls(engine::World& world, engine::SceneNode& play, engine::SceneNode& grenadeButton,
                        const TouchControlBindings& bind);

}  // namespace content
