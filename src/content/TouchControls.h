#pragma once
// The level HUD's touch controls, as data/scenes/GamePlay.json places them:
// the eleven on-screen controls get their layout appliers and what they do,
// the weapon slot widgets, the use button and the minimap with the player's
// icon and the enemies' dots get theirs. Bound to the input bridge, the
// weapon manager and the player's body. The stick's knob follows its finger;
// the slot of the weapon in hand shows its mark.

#include "platform/core/SceneNode.h"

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
// (and the grenade button), "Slots/Slot1..", "UseButton", "Minimap". A piece
// missing from the screen throws ContentError naming it.
void bindTouchControls(engine::SceneNode& play, engine::SceneNode& grenadeButton, const TouchControlBindings& bind);

}  // namespace content
