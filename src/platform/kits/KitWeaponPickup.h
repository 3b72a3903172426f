#pragma once
// KitWeaponPickup: a weapon lying in the world, on a node tagged "Item" with
// a collider. Pickup() asks the weapon manager (found at start: the first
// active one) to equip weaponNameToEquip with `ammo` rounds; when it takes
// the weapon it switches this node off and keeps it for a later drop, and
// then raises `taken` (listeners bound in the scene).

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace engine {

class KitWeaponManager;

class KitWeaponPickup : public Copyable<KitWeaponPickup> {
public:
    std::string weaponNameToEquip;
    int ammo = 30;  // rounds it brings
    Ref<KitWeaponManager> manager{"manager"};
    CallbackList<> taken;

    void Pickup();

    void start() override;
};

}  // namespace engine
