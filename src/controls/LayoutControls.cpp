#include "controls/LayoutControls.h"

#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"

using namespace engine;

namespace control_layout {

namespace {

// Every editor and applier of the loaded scene; inactive ones too: the
// level's controls are hidden while its editor is open.
template <class... Classes>
void forEachControl(World& world, const auto& act) {
    (..., [&] {
        for (Classes* c : world.findComponents<Classes>(Find::IncludeInactive)) {
            if (SceneNode* control = c->control()) act(Classes::keys, *control, c->authored());
        }
    }());
}

void forEach(World& world, const auto& act) {
    forEachControl<Fire_Drag, Fire_Drop, Zoom_Drag, Zoom_Drop, GunChange_Drag, GunChange_Drop, GunPickup_Drag,
                   GunPickup_Drop, GunDrop_Drag, GunDrop_Drop, Jump_Drag, Jump_Drop, Movement_Drag, Movement_Drop,
                   Reload_Drag, Reload_Drop, Run_Drag, Run_Drop, Crouch_Drag, Crouch_Drop, Gernade_Drag,
                   Gernade_Drop>(world, act);
}

constexpr const Keys* kAllKeys[] = {&kFireKeys,   &kZoomKeys,   &kGunChangeKeys, &kGunPickupKeys,
                                    &kGunDropKeys, &kJumpKeys,  &kMovementKeys,  &kReloadKeys,
                                    &kRunKeys,     &kCrouchKeys, &kGernadeKeys};

}  // namespace

bool leftHanded(const PrefsStore& store) { return store.getInt(keys::leftHanded) == 1; }

void resetLayout(World& world) {
    for (const Keys* k : kAllKeys) {
        removePlace(world, *k);
        removeLook(world, *k);
    }
    world.store().deleteKey(keys::leftHanded);
    forEach(world, [](const Keys&, SceneNode& control, Authored& authored) {
        restorePlace(control, authored);
        restoreLook(control, authored);
    });
}

void toggleLeftHanded(World& world) {
    PrefsStore& store = world.store();
    if (leftHanded(store)) {
        for (const Keys* k : kAllKeys) removePlace(world, *k);
        store.setInt(keys::leftHanded, 0);
        forEach(world, [](const Keys&, SceneNode& control, Authored& authored) { restorePlace(control, authored); });
        return;
    }
    // Each control's mirror is taken from its scene's place, whichever component
    // of it comes first; the others write the same values.
    // Mirrored on the screen as it is shaped now, then stored as a drag
    // stores it, relative to the control's anchor.
    forEach(world, [&store, &world](const Keys& k, SceneNode& control, Authored& authored) {
        noteAuthored(control, authored);
        const glm::vec3 place = mirrored(world, toScreen(control, *authored.place));
        storePlace(store, k, toStored(control, place));
        control.setPosition(onScreen(control, place));
    });
    store.setInt(keys::leftHanded, 1);
}

}  // namespace control_layout
