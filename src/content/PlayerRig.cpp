#include "content/PlayerRig.h"

#include "combat/AimZoom.h"
#include "combat/AmmoCheck.h"
#include "combat/BalisticProjectile.h"
#include "combat/IK.h"
#include "combat/Recoil.h"
#include "content/levels/LevelData.h"
#include "combat/SoundManager.h"
#include "combat/UseObjects.h"
#include "controls/InputManager.h"
#include "controls/LookTuning.h"
#include "controls/MobileInputRig.h"
#include "level/EnemyLeft.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/kits/Item.h"
#include "platform/kits/KitFirstPersonController.h"
#include "platform/kits/KitInventory.h"
#include "platform/kits/KitPlayer.h"
#include "platform/kits/KitWeapon.h"
#include "platform/kits/KitWeaponManager.h"
#include "platform/kits/KitWeaponPickup.h"
#include "platform/physics/CharacterController.h"
#include "platform/kits/KitFootsteps.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MuzzleFlash.h"
#include "platform/render/Primitive.h"

#include "content/CharacterModels.h"
#include "content/TouchControls.h"
#include "content/weapons/WeaponTable.h"

using namespace engine;

namespace content {

namespace {

constexpr float kAuthoredFarClip = 300.0f;  // metres; group 2 shortens it
constexpr float kPlayerHitPoints = 100.0f;
constexpr float kShotMass = 0.05f;           // kg: 360 N for one 0.02 s step gives 144 m/s
constexpr float kShotDrag = 0.1f;
// Metres: pickups lie on the ground, 1.6 m under the eyes; at 2 m they are
// in reach from a step away, looking down at them.
constexpr float kUseDistance = 2.0f;
// Above the body's centre: level with an enemy's chest, so shots that climb a
// little still land.
constexpr float kEyeHeight = kPlayerEyeHeight;

// The gun in hand, in the eyes' space: low on the right and far enough ahead
// that its near end does not fill the corner of the view.
constexpr glm::vec3 kHeldGunPosition{0.2f, -0.2f, -0.65f};
constexpr glm::vec3 kHeldGunSize{0.04f, 0.06f, 0.3f};
// The flash at arm's length: a hand's breadth across, bright but not blinding.
constexpr float kHeldFlashSize = 0.14f;

KitWeapon& gun(World& world, SceneNode& arms, const WeaponSpec& g, SceneNode& aim, SceneNode& projectile) {
    SceneNode& n = world.createNode(g.name, &arms);
    n.setActive(false);  // the weapon manager shows the one in hand
    n.setLocalPosition(kHeldGunPosition);
    // Its animator first, so the model's rig is set before anything reads it.
    auto& animator = n.addComponent<Animator>();
    if (!dressHeldWeapon(world, n, g.name, kHeldGunPosition))
        n.addComponent<Primitive>(PrimitiveShape::Box, kHeldGunSize, glm::vec4(0.15f, 0.15f, 0.17f, 1.0f));
    SceneNode& muzzle = world.createNode("Muzzle", &n);
    muzzle.setLocalPosition(heldMuzzle(n).value_or(glm::vec3(0.0f, 0.0f, -0.5f * kHeldGunSize.z)));
    muzzle.addComponent<MuzzleFlash>().size = kHeldFlashSize;
    auto& w = n.addComponent<KitWeapon>();
    w.muzzle = muzzle;
    w.weaponName = g.name;
    w.settings.icon = g.icon;
    w.damage = g.damage;
    w.fireInterval = g.shotInterval;
    w.magazineSize = g.magazine;
    w.ammo = g.magazine;
    w.ammoItemId = g.roundsId;
    w.bulletVelocity = g.launchForce;
    w.spread = g.spread;
    w.reloadDuration = g.reload;
    w.recoil = {g.kick, 0.0f, 0.0f};  // about x: positive turns the view up
    w.zoom = g.zoom;
    w.haveWeapon = g.issued;
    w.aim = aim;
    w.projectile = projectile;
    w.animator = animator;
    n.addComponent<AudioSource>(g.sound, 0.7f);
    return w;
}

}  // namespace

SceneNode& buildProjectileTemplate(World& world, const char* name) {
    SceneNode& shot = world.createNode(name);
    shot.setActive(false);
    auto& body = shot.addComponent<Rigidbody>();
    body.mass = kShotMass;
    body.drag = kShotDrag;
    body.freezeRotation = true;
    shot.addComponent<BalisticProjectile>();
    shot.addComponent<Primitive>(PrimitiveShape::Sphere, glm::vec3(0.06f), glm::vec4(1.0f, 0.85f, 0.3f, 1.0f));
    return shot;
}

PlayerRig buildPlayerRig(World& world) {
    PlayerRig rig;
    auto& input = world.createNode("InputManager").addComponent<InputManager>();
    input._useMobileInput = true;  // the on-screen controls; the mouse is the touch on the desktop
    input.Use = KeyCode::E;
    input.Reload = KeyCode::R;
    input.Jump = KeyCode::Space;
    input.Run = KeyCode::LeftShift;
    input.Crouch = KeyCode::C;
    input.DropWeapon = KeyCode::Q;
    input.Inventory = KeyCode::I;

    SceneNode& player = world.createNode("Player");
    player.setTag("Player");
    rig.player = &player;
    rig.kit = &player.addComponent<KitPlayer>();
    rig.kit->hitPoints = kPlayerHitPoints;
    rig.body = &player.addComponent<CharacterController>();
    rig.body->setRadius(0.4f);
    rig.body->setHeight(1.8f);
    player.addComponent<Primitive>(PrimitiveShape::Capsule, glm::vec3(0.8f, 1.8f, 0.8f),
                                   glm::vec4(0.2f, 0.5f, 0.9f, 1.0f));
    player.addComponent<AudioSource>(clips::kHit);
    SceneNode& eyes = world.createNode("MainCamera", &player);
    eyes.setLocalPosition({0.0f, kEyeHeight, 0.0f});
    rig.eyes = &eyes;
    rig.camera = &eyes.addComponent<Camera>();
    rig.camera->farClipPlane = kAuthoredFarClip;
    eyes.addComponent<UseObjects>().distance = kUseDistance;
    // Before the controller: components run in creation order, and the gain
    // must be set before the view turns in the same frame.
    auto& tuning = player.addComponent<LookTuning>();
    tuning.eyes = eyes;
    tuning.targetTag = std::string(EnemyLeft::kEnemyTag);
    rig.controller = &player.addComponent<KitFirstPersonController>();
    rig.controller->eyes = eyes;
    rig.controller->body = *rig.body;
    player.addComponent<KitFootsteps>().body = *rig.body;
    eyes.addComponent<AudioListener>();

    rig.inventory = &player.addComponent<KitInventory>();
    SceneNode& pockets = world.createNode("Pockets", &player);
    const WeaponTable& table = weaponTable();
    for (const RoundsSpec& p : table.rounds) {
        if (p.pocket == 0) continue;
        SceneNode& n = world.createNode(p.title, &pockets);
        n.setActive(false);
        auto& item = n.addComponent<Item>();
        item.title = p.title;
        item.type = ItemType::ammo;
        item.id = p.id;
        item.ammo = p.pocket;
        rig.inventory->startingItems.emplace_back(item);
    }

    // The weapons kick this node, not the camera: the controller owns the eyes' pitch.
    SceneNode& arms = world.createNode("Weapons", &eyes);
    arms.addComponent<Recoil>();
    SceneNode& grip = world.createNode("LeftHandGrip", &arms);
    grip.setLocalPosition({0.1f, -0.22f, -0.7f});
    SceneNode& hands = world.createNode("Hands", &arms);
    hands.addComponent<Animator>();
    auto& ik = hands.addComponent<IK>();
    ik.ikActive = true;
    ik.leftHandObj = grip;

    rig.projectile = &buildProjectileTemplate(world, "PlayerShot");
    auto& manager = player.addComponent<KitWeaponManager>();
    rig.weapons = &manager;
    manager.slots.resize(kWeaponSlots);
    // The sold weapons first, in shop order, then the issued rifle and the machine gun of the levels.
    for (const WeaponSpec& g : table.weapons) {
        if (!g.sold()) continue;
        KitWeapon& w = gun(world, arms, g, arms, *rig.projectile);
        rig.shopGuns.push_back(&w);
        manager.weapons.emplace_back(w);
    }
    for (const WeaponSpec& g : table.weapons)
        if (!g.sold()) manager.weapons.emplace_back(gun(world, arms, g, arms, *rig.projectile));

    SceneNode& grenadeNode = world.createNode("Grenade", &arms);
    auto& grenade = grenadeNode.addComponent<KitWeapon>();
    grenade.weaponName = "Grenade";
    grenade.isGrenade = true;
    grenade.haveWeapon = true;
    grenade.damage = table.grenadeDamage;
    grenade.blastRadius = table.grenadeBlastRadius;
    grenade.aim = eyes;
    grenade.animator = grenadeNode.addComponent<Animator>();
    grenade.setEnabled(false);  // out only when the weapon change button brings it
    grenadeNode.addComponent<AudioSource>(clips::kExplosion);
    rig.grenade = &grenade;
    manager.grenadeWeapon = grenade;

    SceneNode& drop = world.createNode("DropPoint", &player);
    drop.setLocalPosition({0.0f, 0.3f, -1.4f});
    manager.dropPoint = drop;
    SceneNode& pickup = world.createNode("DroppedWeapon");
    pickup.setActive(false);
    pickup.setTag("Item");
    pickup.addComponent<BoxCollider>().setSize(glm::vec3(0.6f, 0.3f, 0.6f));
    pickup.addComponent<Primitive>(PrimitiveShape::Box, glm::vec3(0.6f, 0.15f, 0.2f), glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));
    pickup.addComponent<KitWeaponPickup>();
    manager.pickupTemplate = pickup;

    auto& zoom = eyes.addComponent<AimZoom>();
    zoom.camera = *rig.camera;
    zoom.weapons = manager;
    rig.zoom = &zoom;

    rig.rig = &player.addComponent<MobileInputRig>();
    player.addComponent<AmmoCheck>();

    SceneNode& sounds = world.createNode("Sounds", &player);
    sounds.addComponent<AudioSource>();
    rig.sounds = &sounds.addComponent<SoundManager>();
    rig.sounds->pickupSound = clips::kPickup;
    rig.sounds->clickSound = clips::kClick;
    return rig;
}

}  // namespace content
