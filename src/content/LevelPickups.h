#pragma once
// A level's pickups under "Pickups" of its root: each one its file lists,
// named by kind and counted in file order (Health1, Ammo1, Grenade1, Health2
// ...), lying where the file puts its feet; and the kit's machine gun beside
// the spawn ("MachineGunPickup", see weaponSpot). Each kind has its own look.
// Taking one (the use button, or the use key) grants:
//   health   a health kit for the HUD's health button (the stored count)
//   grenade  a grenade for the grenade button (the stored count)
//   ammo     rounds of the kind the gun in hand takes; rifle rounds when the
//            hand holds no gun
// Health kits and grenades leave the inventory as they enter it: the stored
// counts hold them, and the inventory's slots stay free for rounds.

#include "content/LevelBuilder.h"
#include "content/weapons/WeaponTable.h"

namespace content {

// The kind of rounds (and a box's count of them, RoundsSpec::box) for a
// weapon's ammunition item id; the table's first kind for an empty hand (0).
const RoundsSpec& boxRoundsFor(int ammoItemId);

// The name a pickup of this kind is counted under: "Health", "Ammo", "Grenade".
const char* pickupName(PickupKind kind);

void buildPickups(engine::World& world, engine::SceneNode& root, const LevelData& level, const LevelContext& context);

}  // namespace content
