/*
 * Wires a HUD that already exists to the game: it finds nodes by path under the play panel, adds
 * the components that give them behaviour, and hooks presses to the input rig, the weapon manager
 * and the player's body. Lookups go through at and on, which throw, so a renamed node stops the
 * binding at once instead of leaving a dead control. Handlers are added to those already there, so
 * a HUD is meant to be bound once; a throw half way leaves the earlier controls wired.
 */
#include "content/TouchControls.h"

#include "combat/MiniMapUtils.h"
#include "content/ControlPlaces.h"
#include "controls/HandedSide.h"
#include "controls/LayoutControls.h"
#include "controls/MobileInputRig.h"
#include "controls/WeaponSlotInventory.h"
#include "platform/kits/KitFirstPersonController.h"
#include "platform/kits/KitMinimap.h"
#include "platform/kits/KitTouchWidgets.h"
#include "platform/kits/KitWeaponManager.h"
#include "platform/runtime/ComponentLinks.h"
#include "platform/ui/Button.h"
#include "platform/ui/PressEvents.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <fmt/format.h>

#include <functional>
#include <string>

using namespace engine;

namespace content {

namespace {

constexpr float kMapAreaMetres = 64.0f;  // round the player: the levels run to 150 m, a radar of this much reads best
constexpr float kStickTravel = 80.0f;    // pixels for a full push

SceneNode& at(SceneNode& play, const std::string& path) {
    SceneNode* n = play.find(path);
    if (!n) throw ContentError(fmt::format("the level's HUD has no \"{}/{}\"", play.name(), path));
    return *n;
}

// Two failures get two messages: at reports a node that is not there, this one a node that lacks
// the component.
template <class T>
T& on(SceneNode& play, const std::string& path) {
    SceneNode& n = at(play, path);
    T* c = n.getComponent<T>();
    if (!c) throw ContentError(fmt::format("\"{}\" of the level's HUD has no {}", n.path(), className<T>()));
    return *c;
}

// The control's stored place is applied to the control itself.
template <class Applier>
void applier(SceneNode& control, Ref<SceneNode> Applier::*field) {
    (control.addComponent<Applier>().*field) = control;
}

// Hands back the control's node so that the call can sit inside applier, which sets up the click
// and the stored place in one line. The node must already carry a Button; none is added here.
SceneNode& clicking(SceneNode& play, const std::string& path, std::function<void()> onClick) {
    on<Button>(play, path).onClick.add(std::move(onClick));
    return at(play, path);
}

void slotWidgets(SceneNode& play, KitWeaponManager& weapons) {
    Ref<KitWeaponManager> m = weapons;
    for (int i = 0; i < kWeaponSlots; ++i) {
        // Nodes are named from 1 while slots count from 0: i = 0 binds Slots/Slot1 to slotIndex 0,
        // i = 3 binds Slots/Slot4 to slotIndex 3.
        const std::string slot = fmt::format("Slots/Slot{}", i + 1);
        auto& widget = at(play, slot).addComponent<WeaponSlotInventory>();
        widget.slotIndex = i;
        widget.weaponName = on<Text>(play, slot + "/Name");
        widget.ammoCount = on<Text>(play, slot + "/Ammo");
        // i is captured by value; by reference, a later press would read a loop variable that is
        // gone.
        on<Button>(play, slot + "/Drop").onClick.add([m, i] { m->DropSlot(i); });
        widget.dropButton = on<Button>(play, slot + "/Drop");
        widget.activeMark = at(play, slot + "/ActiveMark");
    }
}

void minimap(SceneNode& play, SceneNode& player) {
    SceneNode& map = at(play, "Minimap");
    auto& kit = map.addComponent<KitMinimap>();
    kit.target = player;
    kit.map = on<UiRect>(play, "Minimap");
    kit.playerIcon = at(play, "Minimap/PlayerIcon");
    kit.dotTemplate = at(play, "Minimap/Dot");
    kit.areaSize = kMapAreaMetres;
    kit.followTarget = true;
    kit.toMapPosition = &MiniMapUtils::CalculateMiniMapPosition;
}

}  // namespace

void bindTouchControls(SceneNode& play, SceneNode& grenadeButton, const TouchControlBindings& bind) {
    // Refs are made here for the handlers below to copy, since they run long after this call and
    // must not hold references to its locals.
    Ref<MobileInputRig> rig = bind.rig;
    Ref<KitWeaponManager> weapons = bind.weapons;
    Ref<KitFirstPersonController> body = bind.body;

    // Fire is held, not clicked: the bridge fires every frame while it is down.
    SceneNode& fire = at(play, "Controls/Fire");
    auto& hold = fire.addComponent<PressEvents>();
    hold.onPress.add([rig] { rig->SetFire(true); });
    hold.onRelease.add([rig] { rig->SetFire(false); });
    applier(fire, &Fire_Drop::Fire);

    applier(clicking(play, "Controls/Zoom", [rig] { rig->Aim(); }), &Zoom_Drop::Zoom);
    applier(clicking(play, "Controls/GunChange", [weapons] { weapons->SwitchWeapon(); }), &GunChange_Drop::GunChange);
    // The use button's action is the use component's; the weapon pickup control does what it would.
    Ref<Button> use = on<Button>(play, "UseButton");
    // UseButton has to exist when this is wired, but the Ref is tested again at each press, so a
    // press does nothing once it no longer refers to a button.
    applier(clicking(play, "Controls/GunPickup",
                     [use] {
                         if (use) use->click();
                     }),
            &GunPickup_Drop::GunPickup);
    applier(clicking(play, "Controls/GunDrop", [weapons] { weapons->DropWeapon(); }), &GunDrop_Drop::GunDrop);
    applier(clicking(play, "Controls/Jump", [body] { body->Jump(); }), &Jump_Drop::Jump);

    SceneNode& stick = at(play, "Controls/Movement");
    auto& joystick = stick.addComponent<KitJoystick>();
    joystick.radius = kStickTravel;
    joystick.knob = at(play, "Controls/Movement/Knob");
    applier(stick, &Movement_Drop::Movement);

    applier(clicking(play, "Controls/Reload", [rig] { rig->Reload(); }), &Reload_Drop::Reload);
    applier(clicking(play, "Controls/Run", [body] { body->ToggleRun(); }), &Run_Drop::Run);
    applier(clicking(play, "Controls/Crouch", [body] { body->ToggleCrouch(); }), &Crouch_Drop::Crouch);
    // The grenade button comes in as a node, not by path, and only its stored place is set up
    // here; its click is not wired in this function.
    applier(grenadeButton, &Gernade_Drop::Gernade);
    for (std::string_view piece : kHandedPieces) at(play, std::string(piece)).addComponent<HandedSide>();

    slotWidgets(play, bind.weapons);
    minimap(play, bind.player);
}

}  // namespace content
