// "GamePlay": the one level scene. Holds all thirty levels as content roots,
// authored inactive, with their spawn points, enemies and kill targets;
// LevelManager builds the stored one. Each level root carries its own tally,
// so the active level's EnemyLeft is the one that wakes and counts.

#include "content/LevelCombat.h"
#include "content/LevelHud.h"
#include "content/PlayerRig.h"
#include "content/TouchControls.h"
#include "controls/MobileInputRig.h"
#include "platform/kits/KitTouchWidgets.h"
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

constexpr float kArenaSize = 60.0f;
constexpr float kEnemyRing = 14.0f;          // metres from the arena centre
constexpr float kRaiderAngle = -glm::half_pi<float>();  // the raider stands at (0, -14) on the ring
constexpr glm::vec3 kDeathZoneCentre{0.0f, -10.0f, 0.0f};
constexpr glm::vec3 kDeathZoneSize{200.0f, 4.0f, 200.0f};
void addEnemyBody(World& world, SceneNode& enemy, glm::vec4 colour) {
    enemy.setTag(std::string(EnemyLeft::kEnemyTag));
    auto& body = enemy.addComponent<CapsuleCollider>();
    body.setRadius(0.4f);
    body.setHeight(1.8f);
    enemy.addComponent<Primitive>(PrimitiveShape::Capsule, glm::vec3(0.8f, 1.8f, 0.8f), colour);
    world.createNode("MinimapMarker", &enemy).addComponent<MinimapMarker>();
    enemy.addComponent<AudioSource>(clips::kHit, 0.8f);
}

void buildEnemies(World& world, SceneNode& root, const LevelInfo& info, ScoreScript& coins, SceneNode& shot) {
    SceneNode& group = world.createNode("Enemies", &root);
    // The target's worth of soldiers and one raider: a level can be won without a perfect sweep.
    // They stand evenly round one ring, the raider in the first place and each
    // soldier in one of the others, so no two share a spot.
    const int soldiers = info.killTarget;
    const int places = soldiers + 1;
    auto ringPlace = [&](int place) {
        const float angle = kRaiderAngle + glm::two_pi<float>() * static_cast<float>(place) / static_cast<float>(places);
        return glm::vec3(kEnemyRing * std::cos(angle), 0.9f, kEnemyRing * std::sin(angle));
    };
    for (int i = 0; i < soldiers; ++i) {
        SceneNode& npc = world.createNode(fmt::format("Npc{}", i + 1), &group);
        npc.setLocalPosition(ringPlace(i + 1));
        auto& soldier = npc.addComponent<KitNpc>();
        addEnemyBody(world, npc, {0.7f, 0.2f, 0.2f, 1.0f});
        armSoldier(world, soldier, shot, glm::vec3(0.0f, 0.9f, 0.0f));
    }
    SceneNode& raider = world.createNode("Raider1", &group);
    raider.setLocalPosition(ringPlace(0));
    auto& damage = raider.addComponent<KitEnemyDamage>();
    damage.Enemy = raider;
    damage.scoreobjects = coins.scoreobjects;
    damage.textScore = coins.textScore;
    addEnemyBody(world, raider, {0.5f, 0.2f, 0.6f, 1.0f});
    giveRaiderEyes(world, raider);
}

SceneNode& buildLevelRoot(World& world, SceneNode& parent, const LevelInfo& info, ScoreScript& coins,
                          Text& enemyCount, SceneNode& enemyShot, SoundManager& sounds) {
    SceneNode& root = world.createNode(fmt::format("Level{}", info.number), &parent);
    root.setActive(false);
    const float shade = 0.3f + 0.02f * static_cast<float>(info.number);
    SceneNode& ground = world.createNode("Ground", &root);
    ground.addComponent<Primitive>(PrimitiveShape::Plane, glm::vec3(kArenaSize, 0.0f, kArenaSize),
                                   glm::vec4(shade, 0.45f, 0.3f, 1.0f));
    auto& floor = ground.addComponent<BoxCollider>();
    floor.setSize({kArenaSize, 0.2f, kArenaSize});
    floor.setCenter({0.0f, -0.1f, 0.0f});

    for (int i = 0; i < 4; ++i) {
        SceneNode& crate = world.createNode(fmt::format("Crate{}", i + 1), &root);
        const float angle = glm::radians(90.0f * static_cast<float>(i) + 7.0f * static_cast<float>(info.number));
        crate.setLocalPosition({8.0f * std::cos(angle), 0.75f, 8.0f * std::sin(angle)});
        crate.addComponent<Primitive>(PrimitiveShape::Box, glm::vec3(1.5f), glm::vec4(0.55f, 0.4f, 0.2f, 1.0f));
        crate.addComponent<BoxCollider>().setSize(glm::vec3(1.5f));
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
    climb.setTrigger(true);
    climb.setSize({2.0f, 3.0f, 2.0f});
    climb.setEnabled(false);
    auto& approach = world.createNode("Approach", &ledge);
    auto& zone = approach.addComponent<BoxCollider>();
    zone.setTrigger(true);
    zone.setSize({4.0f, 3.0f, 4.0f});
    approach.addComponent<EdgeClimbTriggerActivate>().triggerToActivate = climb;

    buildEnemies(world, root, info, coins, enemyShot);
    placeLevelProps(world, root, info, sounds);
    auto& tally = world.createNode("Tally", &root).addComponent<EnemyLeft>();
    tally.enterTotalEnimes = info.killTarget;
    tally.finalEnemyShowText = enemyCount;
    return root;
}

}  // namespace

void buildGamePlay(World& world) {
    addAdsFront(world);

    const PlayerRig rig = buildPlayerRig(world);
    SceneNode& player = *rig.player;
    KitPlayer& kit = *rig.kit;
    Camera& camera = *rig.camera;

    SceneNode& controllerNode = world.createNode("GameController");
    auto& gm = controllerNode.addComponent<GameManager>();
    auto& coins = controllerNode.addComponent<ScoreScript>();
    auto& stats = controllerNode.addComponent<Statistics>();
    gm.PistolGun = rig.shopGuns[0]->node();
    gm.M416Gun = rig.shopGuns[1]->node();
    gm.Mp5Gun = rig.shopGuns[2]->node();
    gm.SniperGun = rig.shopGuns[3]->node();
    gm.Grenade = rig.grenade->node();

    const LevelHud hud = buildLevelHud(world, gm, coins, stats, kit, *rig.grenade);
    buildTouchControls(world, *hud.playPanel, *hud.grenadeButton,
                       {*rig.rig, *rig.weapons, *rig.controller, player});
    auto& desk = hud.lookArea->addComponent<DesktopFirstPerson>();
    desk.weapons = *rig.weapons;
    desk.grenade = *rig.grenade;
    desk.player = kit;
    desk.pauseButton = *hud.pauseButton;
    Ref<MobileInputRig> bridge = *rig.rig;
    desk.onFireHeld = [bridge](bool held) { bridge->SetFire(held); };
    hud.lookArea->addComponent<KitTouchLook>();

    SceneNode& enemyShot = buildProjectileTemplate(world, "EnemyShot");

    gm.Music = world.createNode("Music");

    SceneNode& levels = world.createNode("Levels");
    SceneNode& spawns = world.createNode("Spawns");
    auto& manager = world.createNode("LevelManager").addComponent<LevelManager>();
    for (const LevelInfo& info : levelTable()) {
        manager.Levels.emplace_back(buildLevelRoot(world, levels, info, coins, *hud.enemyCount, enemyShot, *rig.sounds));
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
    volume.setTrigger(true);
    volume.setSize(kDeathZoneSize);
    deathZone.addComponent<gameover>();

    world.createNode("TimeKeys").addComponent<KeyPressPaused>();
}

}  // namespace content
