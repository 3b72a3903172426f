#pragma once
// KitWeaponManager: the weapons the player holds, in slots.
//
// `weapons` are every weapon the player could hold (children of the view
// rig, authored inactive). Each slot holds one of them or none; only the
// active slot's weapon has its node switched on. The grenade weapon is
// separate: its node stays on (off-hand throws come from it) and its
// component is enabled only while it is "out" in place of the slot weapon.
//
// Every frame, after every update (a timed sequence started at start, so the
// level controller's hand-out of the frame is seen at once and in the order
// of `weapons`), each weapon whose haveWeapon is true and that was never
// offered enters the first free slot (becoming active when the active slot
// is empty). A weapon is offered once: dropping it does not
// bring it back, even while the level controller keeps haveWeapon true.
//
// EquipWeapon (weapon pickups): the named weapon enters the first free slot
// with the given rounds in its magazine and becomes active; the pickup node
// is switched off and kept with the slot for a later drop. Refused (false)
// when the name is unknown, the weapon is already carried or no slot is free.
// DropSlot: the weapon leaves its slot and is put away (haveWeapon false);
// its pickup is placed in the world at dropPoint with the rounds left, made
// from pickupTemplate when the weapon came without one.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"
#include "platform/core/TimedSequence.h"
#include "platform/kits/KitWeapon.h"

#include <string_view>
#include <vector>

namespace engine {

struct KitWeaponSlot {
    Ref<KitWeapon> weapon;
    Ref<SceneNode> pickup;  // the node it was picked up from, if any
};

class KitWeaponManager : public Copyable<KitWeaponManager> {
public:
    std::vector<KitWeaponSlot> slots;  // size set in the scene
    int activeSlot = 0;
    Ref<KitWeapon> grenadeWeapon{"grenadeWeapon"};
    std::vector<Ref<KitWeapon>> weapons;
    Ref<SceneNode> dropPoint{"dropPoint"};
    Ref<SceneNode> pickupTemplate{"pickupTemplate"};  // inactive, carries a KitWeaponPickup

    KitWeapon* activeWeapon() const;
    bool grenadeOut() const;
    bool carries(std::string_view weaponName) const;

    bool EquipWeapon(std::string_view weaponName, int ammo, SceneNode* pickup);
    void DropSlot(int slot);
    void DropWeapon() { DropSlot(activeSlot); }
    void SelectSlot(int slot);
    // The weapon change button: the next occupied slot; after the last one
    // the grenade when grenades are left; then the first slot again.
    void SwitchWeapon();

    void start() override;

private:
    TimedSequence offerEveryFrame();
    void offer();
    int freeSlot() const;
    void putInSlot(int slot, KitWeapon& weapon);
    void showActive();
    void setGrenadeOut(bool out);

    std::vector<const KitWeapon*> offered_;
};

}  // namespace engine
