#include "controls/LayoutControls.h"

#include "platform/core/World.h"

using namespace engine;

namespace control_layout {

namespace {

template <class... Classes>
void restoreAll(World& world) {
    // Inactive ones too: the level's controls are hidden while its editor is open.
    (..., [&] {
        for (Classes* c : world.findComponents<Classes>(Find::IncludeInactive)) c->restoreAuthored();
    }());
}

}  // namespace

void resetLayout(World& world) {
    for (const Keys* keys : {&kFireKeys, &kZoomKeys, &kGunChangeKeys, &kGunPickupKeys, &kGunDropKeys, &kJumpKeys,
                             &kMovementKeys, &kReloadKeys, &kRunKeys, &kCrouchKeys, &kGernadeKeys}) {
        removeKeys(world, *keys);
    }
    restoreAll<Fire_Drag, Fire_Drop, Zoom_Drag, Zoom_Drop, GunChange_Drag, GunChange_Drop, GunPickup_Drag,
               GunPickup_Drop, GunDrop_Drag, GunDrop_Drop, Jump_Drag, Jump_Drop, Movement_Drag, Movement_Drop,
               Reload_Drag, Reload_Drop, Run_Drag, Run_Drop, Crouch_Drag, Crouch_Drop, Gernade_Drag,
               Gernade_Drop>(world);
}

}  // namespace control_layout
