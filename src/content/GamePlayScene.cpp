// "GamePlay": the one level scene. Holds all thirty levels as content roots,
// built from their level files and authored inactive, with their spawn
// points; LevelManager builds the stored one. Each level root carries its own
// tally and mission, so the active level's are the ones that wake.

#include "content/LevelBuilder.h"
#include "content/LevelHud.h"
#include "content/MissionHud.h"
#include "content/levels/LevelLibrary.h"
#include "content/Scenes.h"
#include "level/GameManager.h"
#include "level/KeyPressPaused.h"
#include "level/LevelManager.h"
#include "level/ScoreScript.h"
#include "level/Statistics.h"
#include "level/gameover.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/World.h"
#include "platform/kits/DesktopFirstPerson.h"
#include "platform/kits/KitPlayer.h"
#include "platform/kits/KitWeaponBehavior.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/render/Camera.h"
#include "platform/render/Primitive.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

using namespace engine;

namespace content {

namespace {

constexpr float kAuthoredFarClip = 300.0f;  // metres; group 2 shortens it
constexpr glm::vec3 kDeathZoneCentre{0.0f, -10.0f, 0.0f};  // under every level: a fall out of the world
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

}  // namespace

void buildGamePlay(World& world) {
    addAdsFront(world);

    SceneNode& player = world.createNode("Player");
    player.setTag("Player");
    auto& kit = player.addComponent<KitPlayer>();
    kit.hitPoints = kPlayerHitPoints;
    auto& capsule = player.addComponent<CharacterController>();
    capsule.setRadius(0.4f);
    capsule.setHeight(1.8f);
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
    const MissionHud missionHud = buildMissionHud(world, *hud.canvas, *gm.pnGamePlay);
    const LevelContext context{&coins, hud.enemyCount, &player, &missionHud};
    for (const LevelData& level : levelLibrary()) {
        manager.Levels.emplace_back(buildLevel(world, levels, level, context));
        SceneNode& spawn = world.createNode(fmt::format("Spawn{}", level.number), &spawns);
        spawn.setPosition(level.spawn + glm::vec3(0.0f, kPlayerStandHeight, 0.0f));
        spawn.setRotation(glm::angleAxis(glm::radians(level.spawnYaw), glm::vec3(0.0f, 1.0f, 0.0f)));
        manager.playerSpawns.emplace_back(spawn);
    }
    manager.Player = player;
    manager.respawnPlayer = true;
    manager.cam = camera;
    gm.levelManager = manager;

    SceneNode& deathZone = world.createNode("DeathZone");
    deathZone.setPosition(kDeathZoneCentre);
    auto& volume = deathZone.addComponent<BoxCollider>();
    volume.setTrigger(true);
    volume.setSize(kDeathZoneSize);
    deathZone.addComponent<gameover>();

    world.createNode("TimeKeys").addComponent<KeyPressPaused>();
}

}  // namespace content
