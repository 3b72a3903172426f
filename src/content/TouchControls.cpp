#include "content/TouchControls.h"

#include "combat/MiniMapUtils.h"
#include "content/ControlSpots.h"
#include "content/UiBuilder.h"
#include "controls/LayoutControls.h"
#include "controls/MobileInputRig.h"
#include "controls/WeaponSlotInventory.h"
#include "platform/kits/KitFirstPersonController.h"
#include "platform/kits/KitMinimap.h"
#include "platform/kits/KitTouchWidgets.h"
#include "platform/kits/KitWeaponManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/PressEvents.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <fmt/format.h>

using namespace engine;

namespace content {

namespace {

constexpr glm::vec4 kStickColour{1.0f, 1.0f, 1.0f, 0.25f};
constexpr glm::vec4 kFireColour{0.85f, 0.2f, 0.15f, 0.85f};
constexpr glm::vec4 kMapColour{0.05f, 0.12f, 0.08f, 0.85f};
constexpr glm::vec2 kMapCentre{560.0f, 590.0f};
constexpr glm::vec2 kMapSize{140.0f, 140.0f};
constexpr float kMapAreaMetres = 64.0f;  // round the player: the levels run to 150 m, a radar of this much reads best
constexpr float kStickTravel = 80.0f;    // pixels for a full push
constexpr glm::vec2 kSlotIcon{70.0f, 40.0f};  // the icon; name and rounds sit to its right
constexpr float kSlotPitch = 160.0f;           // pixels from one slot to the next
constexpr float kSlotsLeft = 400.0f;
constexpr float kSlotsY = 50.0f;

SceneNode& controlButton(World& world, SceneNode& parent, ControlIndex index, std::function<void()> onClick) {
    const ControlSpot& spot = kControlSpots[index];
    return button(world, parent, spot.name, spot.caption, spot.centre, std::move(onClick), spot.size);
}

template <class Applier>
void applier(SceneNode& control, Ref<SceneNode> Applier::*field) {
    (control.addComponent<Applier>().*field) = control;
}

void slotWidgets(World& world, SceneNode& play, KitWeaponManager& weapons) {
    SceneNode& group = world.createNode("Slots", &play);
    Ref<KitWeaponManager> m = weapons;
    for (int i = 0; i < kWeaponSlots; ++i) {
        const glm::vec2 at{kSlotsLeft + kSlotPitch * static_cast<float>(i), kSlotsY};
        SceneNode& slot = panel(world, group, fmt::format("Slot{}", i + 1), at, kSlotIcon);
        slot.getComponent<UiRect>()->raycastTarget = false;
        auto& widget = slot.addComponent<WeaponSlotInventory>();
        widget.slotIndex = i;
        widget.weaponName = *label(world, slot, "Name", "", at + glm::vec2(70.0f, 12.0f), {80.0f, 24.0f}, 16)
                                 .getComponent<Text>();
        widget.ammoCount = *label(world, slot, "Ammo", "", at + glm::vec2(70.0f, -12.0f), {80.0f, 24.0f}, 20)
                                .getComponent<Text>();
        widget.dropButton = *button(world, slot, "Drop", "x", at + glm::vec2(-30.0f, 30.0f),
                                    [m, i] { m->DropSlot(i); }, {22.0f, 22.0f})
                                 .getComponent<Button>();
    }
}

void minimap(World& world, SceneNode& play, SceneNode& player) {
    SceneNode& map = panel(world, play, "Minimap", kMapCentre, kMapSize, kMapColour);
    map.getComponent<UiRect>()->raycastTarget = false;
    map.addComponent<SafeAreaAnchor>(SafeAreaAnchor::Edge::Top);  // under a banner's strip, with the top row
    SceneNode& dot = panel(world, map, "Dot", kMapCentre, {8.0f, 8.0f}, {1.0f, 0.2f, 0.2f, 1.0f});
    dot.getComponent<UiRect>()->raycastTarget = false;
    dot.setActive(false);
    SceneNode& icon = panel(world, map, "PlayerIcon", kMapCentre, {12.0f, 12.0f}, {0.3f, 0.7f, 1.0f, 1.0f});
    icon.getComponent<UiRect>()->raycastTarget = false;
    auto& kit = map.addComponent<KitMinimap>();
    kit.target = player;
    kit.map = *map.getComponent<UiRect>();
    kit.playerIcon = icon;
    kit.dotTemplate = dot;
    kit.areaSize = kMapAreaMetres;
    kit.followTarget = true;
    kit.toMapPosition = &MiniMapUtils::CalculateMiniMapPosition;
}

}  // namespace

void buildTouchControls(World& world, SceneNode& play, SceneNode& grenadeButton, const TouchControlBindings& bind) {
    Ref<MobileInputRig> rig = bind.rig;
    Ref<KitWeaponManager> weapons = bind.weapons;
    Ref<KitFirstPersonController> body = bind.body;
    SceneNode& controls = world.createNode("Controls", &play);

    // Fire is held, not clicked: the bridge fires every frame while it is down.
    const ControlSpot& fireSpot = kControlSpots[kFire];
    SceneNode& fire = panel(world, controls, fireSpot.name, fireSpot.centre, fireSpot.size, kFireColour);
    label(world, fire, "Caption", fireSpot.caption, fireSpot.centre, fireSpot.size, 30);
    auto& hold = fire.addComponent<PressEvents>();
    hold.onPress.add([rig] { rig->SetFire(true); });
    hold.onRelease.add([rig] { rig->SetFire(false); });
    applier(fire, &Fire_Drop::Fire);

    applier(controlButton(world, controls, kZoom, [rig] { rig->Aim(); }), &Zoom_Drop::Zoom);
    applier(controlButton(world, controls, kGunChange, [weapons] { weapons->SwitchWeapon(); }),
            &GunChange_Drop::GunChange);
    // Shown by the use component while a pickup is under the view; its action is the use component's.
    SceneNode& cursor = label(world, play, "UseCursor", "", kScreenCentre - glm::vec2(0.0f, 70.0f), {360.0f, 40.0f}, 26);
    cursor.getComponent<Text>()->color = {1.0f, 0.95f, 0.5f, 1.0f};
    Ref<Button> use = *button(world, play, "UseButton", "Use", kScreenCentre - glm::vec2(0.0f, 140.0f), [] {},
                              {140.0f, 70.0f})
                           .getComponent<Button>();
    // The weapon pickup control does what the use button would.
    applier(controlButton(world, controls, kGunPickup,
                          [use] {
                              if (use) use->click();
                          }),
            &GunPickup_Drop::GunPickup);
    applier(controlButton(world, controls, kGunDrop, [weapons] { weapons->DropWeapon(); }), &GunDrop_Drop::GunDrop);
    applier(controlButton(world, controls, kJump, [body] { body->Jump(); }), &Jump_Drop::Jump);

    const ControlSpot& stickSpot = kControlSpots[kMovement];
    SceneNode& stick = panel(world, controls, stickSpot.name, stickSpot.centre, stickSpot.size, kStickColour);
    stick.addComponent<KitJoystick>().radius = kStickTravel;
    panel(world, stick, "Knob", stickSpot.centre, {60.0f, 60.0f}, {1.0f, 1.0f, 1.0f, 0.5f})
        .getComponent<UiRect>()
        ->raycastTarget = false;
    applier(stick, &Movement_Drop::Movement);

    applier(controlButton(world, controls, kReload, [rig] { rig->Reload(); }), &Reload_Drop::Reload);
    applier(controlButton(world, controls, kRun, [body] { body->ToggleRun(); }), &Run_Drop::Run);
    applier(controlButton(world, controls, kCrouch, [body] { body->ToggleCrouch(); }), &Crouch_Drop::Crouch);
    applier(grenadeButton, &Gernade_Drop::Gernade);

    slotWidgets(world, play, bind.weapons);


    minimap(world, play, bind.player);
}

}  // namespace content
