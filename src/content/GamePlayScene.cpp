// "GamePlay": the one level scene. Holds all thirty levels as content roots,
// authored inactive, with their spawn points, enemies and kill targets;
// LevelManager builds the stored one. Each level root carries its own tally,
// so the active level's EnemyLeft is the one that wakes and counts.

#include "content/LevelHud.h"
#include "content/LevelTable.h"
#include "content/Scenes.h"
#include "level/EdgeClimbTriggerActivate.h"
#include "level/EnemyLeft.h"
#include "level/GameManager.h"
#include "level/KeyPressPaused.h"
#include "level/LevelManager.h"
#include "level/ScoreScript.h"
#include "level/Statistics.h"
#include "level/WheelMover.h"
#include "level/gameover.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/World.h"
#include "platform/kits/DesktopFirstPerson.h"
#include "platform/kits/KitEnemyDamage.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitPlayer.h"
#include "platform/kits/KitWeaponBehavior.h"
#include "platform/kits/MinimapMarker.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/render/Camera.h"
#include "platform/render/Primitive.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

using namespace engine;

namespace content {

namespace {

constexpr float kAuthoredFarClip = 300.0f;  // metres; group 2 shortens it
constexpr float kArenaSize = 60.0f;
constexpr float kEnemyRing = 14.0f;          // metres from the arena centre
constexpr glm::vec3 kDeathZoneCentre{0.0f, -10.0f, 0.0f};
constexpr glm::vec3 kDeathZoneSize{200.0f, 4.0f, 200.0f};
constexpr float kPlayerHitPoints = 100.0f;
constexpr float kGrenadeDamage = 100.0f;      // hit points at the blast
constexpr float kGrenadeBlastRadius = 5.0f;  // metres

struct Weapon {
    const char* name;
    float damage;
    float range;
    float interval;
    const char* sound;
};
// The four buyable weapons, in shop order.
constexpr Weapon kWeapons[] = {
    {"Pistol", 25.0f, 50.0f, 0.35f, clips::kShotPistol},
    {"M416", 30.0f, 120.0f, 0.1f, clips::kShotRifle},
    {"Mp5", 20.0f, 80.0f, 0.08f, clips::kShotSmg},
    {"Sniper", 100.0f, 300.0f, 1.2f, clips::kShotSniper},
};

void addEnemyBody(World& world, SceneNode& enemy, glm::vec4 colour) {
    enemy.setTag(std::string(EnemyLeft::kEnemyTag));
    auto& body = enemy.addComponent<CapsuleCollider>();
    body.radius = 0.4f;
    body.height = 1.8f;
    enemy.addComponent<Primitive>(PrimitiveShape::Capsule, glm::vec3(0.8f, 1.8f, 0.8f), colour);
    world.createNode("MinimapMarker", &enemy).addComponent<MinimapMarker>();
    enemy.addComponent<AudioSource>(clips::kHit, 0.8f);
}

void buildEnemies(World& world, SceneNode& root, const LevelInfo& info, ScoreScript& coins) {
    SceneNode& group = world.createNode("Enemies", &root);
    // The target's worth of soldiers and one raider: a level can be won without a perfect sweep.
    const int soldiers = info.killTarget;
    for (int i = 0; i < soldiers; ++i) {
        SceneNode& npc = world.createNode(fmt::format("Npc{}", i + 1), &group);
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(soldiers + 1);
        npc.setLocalPosition({kEnemyRing * std::cos(angle), 0.9f, kEnemyRing * std::sin(angle)});
        npc.addComponent<KitNpc>();
        addEnemyBody(world, npc, {0.7f, 0.2f, 0.2f, 1.0f});
    }
    SceneNode& raider = world.createNode("Raider1", &group);
    raider.setLocalPosition({0.0f, 0.9f, -kEnemyRing});
    auto& damage = raider.addComponent<KitEnemyDamage>();
    damage.Enemy = raider;
    damage.scoreobjects = coins.scoreobjects;
    damage.textScore = coins.textScore;
    addEnemyBody(world, raider, {0.5f, 0.2f, 0.6f, 1.0f});
}

SceneNode& buildLevelRoot(World& world, SceneNode& parent, const LevelInfo& info, ScoreScript& coins,
                          Text& enemyCount) {
    SceneNode& root = world.createNode(fmt::format("Level{}", info.number), &parent);
    root.setActive(false);
    const float shade = 0.3f + 0.02f * static_cast<float>(info.number);
    SceneNode& ground = world.createNode("Ground", &root);
    ground.addComponent<Primitive>(PrimitiveShape::Plane, glm::vec3(kArenaSize, 0.0f, kArenaSize),
                                   glm::vec4(shade, 0.45f, 0.3f, 1.0f));
    auto& floor = ground.addComponent<BoxCollider>();
    floor.size = {kArenaSize, 0.2f, kArenaSize};
    floor.center = {0.0f, -0.1f, 0.0f};

    for (int i = 0; i < 4; ++i) {
        SceneNode& crate = world.createNode(fmt::format("Crate{}", i + 1), &root);
        const float angle = glm::radians(90.0f * static_cast<float>(i) + 7.0f * static_cast<float>(info.number));
        crate.setLocalPosition({8.0f * std::cos(angle), 0.75f, 8.0f * std::sin(angle)});
        crate.addComponent<Primitive>(PrimitiveShape::Box, glm::vec3(1.5f), glm::vec4(0.55f, 0.4f, 0.2f, 1.0f));
        crate.addComponent<BoxCollider>().size = glm::vec3(1.5f);
    }
    SceneNode& fan = world.createNode("Fan", &root);
    fan.setLocalPosition({0.0f, 6.0f, -12.0f});
    fan.addComponent<Primitive>(PrimitiveShape::Box, glm::vec3(3.0f, 0.2f, 0.4f), glm::vec4(0.7f));
    auto& spin = fan.addComponent<WheelMover>();
    spin.Z = true;
    spin.turnSpeed = 2.0f;

    // A ledge whose climbing trigger switches on when something comes near.
    SceneNode& ledge = world.createNode("Ledge", &root);
    ledge.setLocalPosition({-20.0f, 1.6f, 0.0f});  // clear of the ground, which would count as entering
    auto& climb = world.createNode("ClimbTrigger", &ledge).addComponent<BoxCollider>();
    climb.isTrigger = true;
    climb.size = {2.0f, 3.0f, 2.0f};
    climb.setEnabled(false);
    auto& approach = world.createNode("Approach", &ledge);
    auto& zone = approach.addComponent<BoxCollider>();
    zone.isTrigger = true;
    zone.size = {4.0f, 3.0f, 4.0f};
    approach.addComponent<EdgeClimbTriggerActivate>().triggerToActivate = climb;

    buildEnemies(world, root, info, coins);
    auto& tally = world.createNode("Tally", &root).addComponent<EnemyLeft>();
    tally.enterTotalEnimes = info.killTarget;
    tally.finalEnemyShowText = enemyCount;
    return root;
}

}  // namespace

void buildGamePlay(World& world) {
    addAdsFront(world);

    SceneNode& player = world.createNode("Player");
    player.setTag("Player");
    auto& kit = player.addComponent<KitPlayer>();
    kit.hitPoints = kPlayerHitPoints;
    auto& capsule = player.addComponent<CharacterController>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    player.addComponent<Primitive>(PrimitiveShape::Capsule, glm::vec3(0.8f, 1.8f, 0.8f),
                                   glm::vec4(0.2f, 0.5f, 0.9f, 1.0f));
    player.addComponent<AudioSource>(clips::kHit);
    SceneNode& eyes = world.createNode("MainCamera", &player);
    eyes.setLocalPosition({0.0f, 0.7f, 0.0f});
    auto& camera = eyes.addComponent<Camera>();
    camera.farClipPlane = kAuthoredFarClip;

    SceneNode& controllerNode = world.createNode("GameController");
    auto& gm = controllerNode.addComponent<GameManager>();
    auto& coins = controllerNode.addComponent<ScoreScript>();
    auto& stats = controllerNode.addComponent<Statistics>();

    SceneNode& arms = world.createNode("Weapons", &eyes);
    std::vector<KitWeaponBehavior*> guns;
    for (const Weapon& w : kWeapons) {
        auto& gun = world.createNode(w.name, &arms).addComponent<KitWeaponBehavior>();
        gun.damage = w.damage;
        gun.range = w.range;
        gun.fireInterval = w.interval;
        gun.ammo = 120;
        gun.aim = eyes;
        gun.node().addComponent<AudioSource>(w.sound, 0.7f);
        guns.push_back(&gun);
    }
    auto& grenade = world.createNode("Grenade", &arms).addComponent<KitWeaponBehavior>();
    grenade.isGrenade = true;
    grenade.haveWeapon = true;
    grenade.damage = kGrenadeDamage;
    grenade.blastRadius = kGrenadeBlastRadius;
    grenade.aim = eyes;
    grenade.node().addComponent<AudioSource>(clips::kExplosion);
    gm.PistolGun = guns[0]->node();
    gm.M416Gun = guns[1]->node();
    gm.Mp5Gun = guns[2]->node();
    gm.SniperGun = guns[3]->node();
    gm.Grenade = grenade.node();

    const LevelHud hud = buildLevelHud(world, gm, coins, stats, kit, grenade);
    auto& desk = hud.lookArea->addComponent<DesktopFirstPerson>();
    desk.body = capsule;
    desk.eyes = eyes;
    for (auto* gun : guns) desk.weapons.emplace_back(*gun);
    desk.grenade = grenade;
    desk.player = kit;
    desk.pauseButton = *hud.pauseButton;

    gm.Music = world.createNode("Music");

    SceneNode& levels = world.createNode("Levels");
    SceneNode& spawns = world.createNode("Spawns");
    auto& manager = world.createNode("LevelManager").addComponent<LevelManager>();
    for (const LevelInfo& info : levelTable()) {
        manager.Levels.emplace_back(buildLevelRoot(world, levels, info, coins, *hud.enemyCount));
        SceneNode& spawn = world.createNode(fmt::format("Spawn{}", info.number), &spawns);
        spawn.setPosition(info.spawn);
        spawn.setRotation(glm::angleAxis(glm::radians(info.spawnYawDegrees), glm::vec3(0.0f, 1.0f, 0.0f)));
        manager.playerSpawns.emplace_back(spawn);
    }
    manager.Player = player;
    manager.respawnPlayer = true;
    manager.cam = camera;
    gm.levelManager = manager;

    SceneNode& deathZone = world.createNode("DeathZone");
    deathZone.setPosition(kDeathZoneCentre);
    auto& volume = deathZone.addComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = kDeathZoneSize;
    deathZone.addComponent<gameover>();

    world.createNode("TimeKeys").addComponent<KeyPressPaused>();
}

}  // namespace content
