#include "content/LevelPickups.h"

#include "combat/SoundManager.h"
#include "content/CharacterModels.h"
#include "content/PlayerRig.h"
#include "content/levels/LevelChecks.h"
#include "content/weapons/WeaponTable.h"
#include "platform/kits/Item.h"
#include "platform/kits/KitInventory.h"
#include "platform/kits/KitWeapon.h"
#include "platform/kits/KitWeaponManager.h"
#include "platform/kits/KitWeaponPickup.h"
#include "platform/physics/Collider.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Primitive.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

using namespace engine;

namespace content {

namespace {

// The weapon that lies beside every level's spawn, loaded with a full magazine.
constexpr std::string_view kFieldWeapon = "MachineGun";

// A kind's body: what the use ray finds and the player walks round.
struct Look {
    const char* name;
    const char* title;
    const char* description;
    PrimitiveShape shape;
    glm::vec3 size;  // metres; the collider is the box round it
    glm::vec4 colour;
    const char* model;  // drawn as this; the box and its details only when it does not load
};
// Health: a white case with a red cross; ammunition: an olive crate with a
// brass band; grenade: a green ball with its grey pin.
constexpr Look kHealthLook{"Health", "Health kit", "Heals you fully from the + button", PrimitiveShape::Box,
                           {0.5f, 0.3f, 0.4f}, {0.93f, 0.93f, 0.93f, 1.0f}, "health_kit"};
constexpr Look kAmmoLook{"Ammo", "Ammo box", "Rounds for the gun in hand", PrimitiveShape::Box,
                         {0.6f, 0.35f, 0.4f}, {0.33f, 0.4f, 0.18f, 1.0f}, "ammo_box"};
constexpr Look kGrenadeLook{"Grenade", "Grenade", "One more for the G button", PrimitiveShape::Sphere,
                            glm::vec3(0.32f), {0.2f, 0.36f, 0.14f, 1.0f}, "grenade"};
constexpr glm::vec4 kCrossRed{0.85f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 kBrass{0.85f, 0.7f, 0.25f, 1.0f};
constexpr glm::vec4 kPinGrey{0.6f, 0.6f, 0.62f, 1.0f};
constexpr glm::vec4 kGunMetal{0.2f, 0.2f, 0.22f, 1.0f};
constexpr glm::vec3 kGunSize{0.25f, 0.15f, 0.9f};
// A pickup's shade: a little over half its footprint along each side.
constexpr float kPickupShadowShare = 0.7f;
constexpr glm::vec3 kGunReach{0.4f, 0.3f, 0.9f};  // its collider: a little more than the gun, easier to look at
constexpr float kGunTurn = 30.0f;  // degrees off the spawn's heading: it reads as a gun, not a plank

const Look& lookOf(PickupKind kind) {
    switch (kind) {
        case PickupKind::Health: return kHealthLook;
        case PickupKind::Ammo: return kAmmoLook;
        case PickupKind::Grenade: return kGrenadeLook;
    }
    return kHealthLook;
}

// A drawn part only: the body's collider covers it.
void detail(World& world, SceneNode& parent, const char* name, const glm::vec3& at, const glm::vec3& size,
            glm::vec4 colour) {
    SceneNode& n = world.createNode(name, &parent);
    n.setLocalPosition(at);
    n.addComponent<Primitive>(PrimitiveShape::Box, size, colour);
}

// The node sits at the body's centre, its feet on the file's spot.
SceneNode& body(World& world, SceneNode& parent, const std::string& name, const glm::vec3& feet, PickupKind kind) {
    const Look& look = lookOf(kind);
    SceneNode& p = world.createNode(name, &parent);
    p.setLocalPosition(feet + glm::vec3(0.0f, look.size.y * 0.5f, 0.0f));
    p.setTag("Item");
    p.addComponent<BoxCollider>().setSize(look.size);
    const float top = look.size.y * 0.5f;
    p.addComponent<BlobShadow>(top, glm::vec2(look.size.x, look.size.z) * kPickupShadowShare, look.size.y);
    if (dressProp(world, p, look.model, top)) return p;
    p.addComponent<Primitive>(look.shape, look.size, look.colour);
    switch (kind) {
        case PickupKind::Health:
            detail(world, p, "CrossBar", {0.0f, top, 0.0f}, {0.3f, 0.02f, 0.08f}, kCrossRed);
            detail(world, p, "CrossPost", {0.0f, top, 0.0f}, {0.08f, 0.02f, 0.3f}, kCrossRed);
            break;
        case PickupKind::Ammo:
            detail(world, p, "Band", glm::vec3(0.0f), {look.size.x + 0.02f, 0.08f, look.size.z + 0.02f}, kBrass);
            break;
        case PickupKind::Grenade:
            detail(world, p, "Pin", {0.0f, top, 0.0f}, {0.06f, 0.08f, 0.06f}, kPinGrey);
            break;
    }
    return p;
}

// What taking an item of this kind does, bound to its pickup event.
void grant(Item& item, PickupKind kind, KitInventory& pockets, KitWeaponManager& weapons) {
    Ref<Item> self = item;
    Ref<KitInventory> inventory = pockets;
    Ref<KitWeaponManager> hands = weapons;
    switch (kind) {
        case PickupKind::Health:
        case PickupKind::Grenade: {
            const std::string_view key = kind == PickupKind::Health ? keys::healthKits : keys::grenade;
            item.onPickupEvent->add([self, inventory, key] {
                if (!self) return;
                PrefsStore& counts = self->world().store();
                counts.setInt(key, counts.getInt(key) + 1);
                if (inventory) inventory->RemoveItem(*self);
            });
            break;
        }
        case PickupKind::Ammo:
            // The rounds are chosen when it is taken: those of the gun in hand then.
            item.onPickupEvent->add([self, hands] {
                if (!self) return;
                const KitWeapon* gun = hands ? hands->activeWeapon() : nullptr;
                const RoundsSpec& r = boxRoundsFor(gun ? gun->ammoItemId : 0);
                self->id = r.id;
                self->title = r.title;
                self->ammo = r.box;
            });
            break;
    }
}

}  // namespace

const RoundsSpec& boxRoundsFor(int ammoItemId) { return weaponTable().roundsFor(ammoItemId); }

const char* pickupName(PickupKind kind) { return lookOf(kind).name; }

void buildPickups(World& world, SceneNode& root, const LevelData& level, const LevelContext& context) {
    SceneNode& group = world.createNode("Pickups", &root);
    KitInventory& inventory = *context.player->getComponent<KitInventory>();
    KitWeaponManager& weapons = *context.player->getComponent<KitWeaponManager>();
    Ref<SoundManager> sound = *context.sounds;
    int counts[3] = {0, 0, 0};
    for (const PickupSpec& p : level.pickups) {
        const Look& look = lookOf(p.kind);
        const int k = ++counts[static_cast<int>(p.kind)];
        SceneNode& n = body(world, group, fmt::format("{}{}", look.name, k), p.position, p.kind);
        auto& item = n.addComponent<Item>();
        item.title = look.title;
        item.description = look.description;
        item.type = p.kind == PickupKind::Ammo ? ItemType::ammo : ItemType::consumable;
        item.id = p.kind == PickupKind::Ammo ? boxRoundsFor(0).id : 0;
        item.ammo = p.kind == PickupKind::Ammo ? boxRoundsFor(0).box : 0;
        item.onPickupEvent->add([sound] { sound->Pickup(); });
        grant(item, p.kind, inventory, weapons);
    }

    const glm::vec3 spot = weaponSpot(level);
    SceneNode& gun = world.createNode("MachineGunPickup", &group);
    gun.setLocalPosition(spot + glm::vec3(0.0f, kGunReach.y * 0.5f, 0.0f));
    gun.setLocalRotation(glm::angleAxis(glm::radians(level.spawnYaw + kGunTurn), glm::vec3(0, 1, 0)));
    gun.setTag("Item");
    gun.addComponent<BoxCollider>().setSize(kGunReach);
    if (!dressProp(world, gun, "machine_gun", kGunReach.y * 0.5f))
        gun.addComponent<Primitive>(PrimitiveShape::Box, kGunSize, kGunMetal);
    gun.addComponent<BlobShadow>(kGunReach.y * 0.5f, glm::vec2(kGunSize.x, kGunSize.z) * kPickupShadowShare,
                                 kGunReach.y * 0.5f);
    auto& pickup = gun.addComponent<KitWeaponPickup>();
    pickup.weaponNameToEquip = std::string(kFieldWeapon);
    pickup.ammo = weaponTable().weapon(kFieldWeapon).magazine;
}

}  // namespace content
