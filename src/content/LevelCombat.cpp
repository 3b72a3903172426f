#include "content/LevelCombat.h"

#include "combat/NPCVision.h"
#include "combat/SoundManager.h"
#include "content/PlayerRig.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/kits/Item.h"
#include "platform/kits/KitHealth.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitWeapon.h"
#include "platform/kits/KitWeaponPickup.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitive.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

using namespace engine;

namespace content {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kEyeHeight = 0.7f;          // metres above the body's centre
constexpr float kSoldierDamage = 4.0f;      // hit points per shot that lands
constexpr float kSoldierInterval = 1.2f;    // seconds between shots
constexpr float kSoldierShotForce = 300.0f;  // newtons: 120 m/s
constexpr float kTableHeight = 1.3f;        // a pickup on it sits at eye height
constexpr glm::vec3 kPickupSize{0.4f};

SceneNode& eyes(World& world, SceneNode& body) {
    SceneNode& e = world.createNode("Eyes", &body);
    e.setLocalPosition({0.0f, kEyeHeight, 0.0f});
    e.addComponent<NPCVision>();
    return e;
}

SceneNode& table(World& world, SceneNode& parent, const char* name, const glm::vec3& at) {
    SceneNode& t = world.createNode(name, &parent);
    t.setLocalPosition({at.x, kTableHeight * 0.5f, at.z});
    t.addComponent<BoxCollider>().setSize({0.8f, kTableHeight, 0.8f});
    t.addComponent<Primitive>(PrimitiveShape::Box, glm::vec3(0.8f, kTableHeight, 0.8f), glm::vec4(0.35f, 0.3f, 0.25f, 1.0f));
    return t;
}

SceneNode& pickupOn(World& world, SceneNode& parent, const char* name, const glm::vec3& at, glm::vec4 colour) {
    SceneNode& p = world.createNode(name, &parent);
    p.setLocalPosition({at.x, kTableHeight + kPickupSize.y * 0.5f, at.z});
    p.setTag("Item");
    p.addComponent<BoxCollider>().setSize(kPickupSize);
    p.addComponent<Primitive>(PrimitiveShape::Box, kPickupSize, colour);
    return p;
}

}  // namespace

void armSoldier(World& world, KitNpc& soldier, SceneNode& projectile, const glm::vec3& lookAt) {
    SceneNode& body = soldier.node();
    glm::vec3 facing = lookAt - body.position();
    facing.y = 0.0f;
    if (glm::length(facing) > 0.0f) body.setRotation(glm::quatLookAt(glm::normalize(facing), kUp));
    eyes(world, body);
    SceneNode& muzzle = world.createNode("Muzzle", &body);
    muzzle.setLocalPosition({0.25f, kEyeHeight - 0.2f, -0.5f});
    SceneNode& rifle = world.createNode("Rifle", &body);
    auto& w = rifle.addComponent<KitWeapon>();
    w.weaponName = "EnemyRifle";
    w.playerWeapon = false;
    w.unlimitedAmmo = true;
    w.haveWeapon = true;
    w.damage = kSoldierDamage;
    w.fireInterval = kSoldierInterval;
    w.bulletVelocity = kSoldierShotForce;
    w.spread = 0.3f;
    w.poolSize = 4;
    w.aim = muzzle;
    w.projectile = projectile;
    rifle.addComponent<AudioSource>(clips::kShotRifle, 0.4f);
    soldier.weapon = w;
}

void giveRaiderEyes(World& world, SceneNode& raider) { eyes(world, raider); }

void placeLevelProps(World& world, SceneNode& root, const glm::vec3& start, SoundManager& sounds) {
    Ref<SoundManager> sound = sounds;
    SceneNode& pickups = world.createNode("Pickups", &root);
    // A weapon, rounds for the rifles and the pistols, a medkit: within reach of the start,
    // a little off the four main directions, clear of the first lines of fire and walks.
    table(world, pickups, "GunTable", start + glm::vec3(2.1f, 0.0f, 0.9f));
    auto& gun = pickupOn(world, pickups, "MachineGunPickup", start + glm::vec3(2.1f, 0.0f, 0.9f),
                         {0.2f, 0.2f, 0.22f, 1.0f})
                    .addComponent<KitWeaponPickup>();
    gun.weaponNameToEquip = "MachineGun";
    gun.ammo = 60;

    struct Loot {
        const char* name;
        const char* title;
        const char* description;
        ItemType type;
        int id;
        int rounds;
        glm::vec3 offset;
        glm::vec4 colour;
    };
    const Loot loot[] = {
        {"RifleAmmo", "Rifle rounds", "30 rounds for the Ak47, M416 and machine gun", ItemType::ammo, kRifleRounds, 30,
         {-0.9f, 0.0f, 2.1f}, {0.8f, 0.7f, 0.2f, 1.0f}},
        {"PistolAmmo", "Pistol rounds", "24 rounds for the Pistol and Mp5", ItemType::ammo, kPistolRounds, 24,
         {-2.1f, 0.0f, -0.9f}, {0.7f, 0.6f, 0.3f, 1.0f}},
        {"Medkit", "Medkit", "Bandages and a syringe", ItemType::consumable, 10, 0, {0.9f, 0.0f, -2.1f},
         {0.9f, 0.9f, 0.9f, 1.0f}},
    };
    for (const Loot& l : loot) {
        table(world, pickups, "Table", start + l.offset);
        auto& item = pickupOn(world, pickups, l.name, start + l.offset, l.colour).addComponent<Item>();
        item.title = l.title;
        item.description = l.description;
        item.type = l.type;
        item.id = l.id;
        item.ammo = l.rounds;
        item.onPickupEvent->add([sound] { sound->Pickup(); });
    }

    SceneNode& props = world.createNode("Props", &root);
    for (int i = 0; i < 2; ++i) {
        SceneNode& target = world.createNode(i == 0 ? "Target1" : "Target2", &props);
        target.setTag("Target");
        target.setLocalPosition({-4.0f + 8.0f * static_cast<float>(i), 1.0f, -20.0f});
        target.addComponent<BoxCollider>().setSize({1.0f, 1.0f, 0.2f});
        target.addComponent<Primitive>(PrimitiveShape::Box, glm::vec3(1.0f, 1.0f, 0.2f), glm::vec4(0.9f, 0.9f, 0.2f, 1.0f));
        auto& body = target.addComponent<Rigidbody>();
        body.isKinematic = true;
        body.mass = 5.0f;
    }
    SceneNode& barrel = world.createNode("Barrel", &props);
    barrel.setLocalPosition({20.0f, 0.6f, 4.0f});
    barrel.addComponent<CapsuleCollider>().setHeight(1.2f);
    barrel.addComponent<Primitive>(PrimitiveShape::Capsule, glm::vec3(1.0f, 1.2f, 1.0f), glm::vec4(0.6f, 0.1f, 0.1f, 1.0f));
    barrel.addComponent<KitHealth>().health = 60.0f;
}

}  // namespace content
