// "GamePlay": the one level scene. Holds all thirty levels as content roots,
// authored inactive, with their spawn points; LevelManager switches the stored
// one on, which builds it from its level file (the others stay bare roots
// unless something switches them on or looks inside). Each level root carries
// its own tally and mission, so the active level's are the ones that wake.

#include "combat/AimZoom.h"
#include "content/LevelCombat.h"
#include "content/LevelHud.h"
#include "content/PlayerRig.h"
#include "content/TouchControls.h"
#include "controls/MobileInputRig.h"
#include "platform/kits/KitTouchWidgets.h"
#include "content/LevelBuilder.h"
#include "content/MissionHud.h"
#include "content/levels/LevelLibrary.h"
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
#include "platform/audio/MusicTrack.h"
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
#include "platform/render/Effects.h"
#include "platform/render/Primitive.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

using namespace engine;

namespace content {

namespace {

// With the size below, the slab fills y from -12 to -8 and reaches 100 metres from the origin each
// way in x and z. It is set as a trigger, so a falling body enters it instead of landing on it.
constexpr glm::vec3 kDeathZoneCentre{0.0f, -10.0f, 0.0f};  // under every level: a fall out of the world
constexpr glm::vec3 kDeathZoneSize{200.0f, 4.0f, 200.0f};

// The desktop's keys for the controls a thumb presses, as a keyboard player
// expects them.
struct KeyControl {
    KeyCode key;
    const char* control;  // under "HUD/GamePlayPanel"
};
constexpr KeyControl kKeyControls[] = {
    {KeyCode::R, "Controls/Reload"}, {KeyCode::Space, "Controls/Jump"},    {KeyCode::LeftShift, "Controls/Run"},
    {KeyCode::C, "Controls/Crouch"}, {KeyCode::Q, "Controls/GunChange"}, {KeyCode::E, "UseButton"},
};

// Turns the table above into links to real buttons, looked up by path under the play panel. A path
// that finds no node, or a node without a Button, throws ContentError, so a control renamed in the
// screen stops the scene's build instead of leaving a dead key.
std::vector<DesktopFirstPerson::KeyPress> keyPressesOn(SceneNode& play) {
    std::vector<DesktopFirstPerson::KeyPress> presses;
    for (const KeyControl& k : kKeyControls) {
        SceneNode* control = play.find(k.control);
        Button* button = control ? control->getComponent<Button>() : nullptr;
        if (!button) throw ContentError(fmt::format("the level's HUD has no button \"{}/{}\"", play.name(), k.control));
        presses.push_back({k.key, *button});
    }
    return presses;
}

}  // namespace

// Builds in order of need: the player rig first, because the HUD takes its kit and grenade; then
// the links between the two; then the levels, whose context points at pieces of both. Moving a
// step up means checking what it dereferences.
void buildGamePlay(World& world) {
    addAdsFront(world);
    world.createNode("Effects").addComponent<Effects>();

    const PlayerRig rig = buildPlayerRig(world);
    SceneNode& player = *rig.player;
    KitPlayer& kit = *rig.kit;
    Camera& camera = *rig.camera;

    const LevelHud hud = buildLevelHud(world, kit, *rig.grenade);
    GameManager& gm = *hud.controller;
    ScoreScript& coins = *hud.coins;
    // shopGuns is read by position, so its order in the rig is part of the contract: swapping two
    // entries there would hand the manager the wrong guns without any error.
    gm.PistolGun = rig.shopGuns[0]->node();
    gm.M416Gun = rig.shopGuns[1]->node();
    gm.Mp5Gun = rig.shopGuns[2]->node();
    gm.SniperGun = rig.shopGuns[3]->node();
    gm.Grenade = rig.grenade->node();
    if (SceneNode* scope = hud.playPanel->find("Feedback/Scope")) rig.zoom->scope = *scope;
    else throw ContentError("the level's screen has no \"GamePlayPanel/Feedback/Scope\"");

    bindTouchControls(*hud.playPanel, *hud.grenadeButton, {*rig.rig, *rig.weapons, *rig.controller, player});
    auto& desk = hud.lookArea->addComponent<DesktopFirstPerson>();
    desk.weapons = *rig.weapons;
    desk.grenade = *rig.grenade;
    desk.player = kit;
    desk.pauseButton = *hud.pauseButton;
    desk.grenadeButton = *hud.grenadeButton->getComponent<Button>();
    desk.healthButton = *hud.healthButton;
    desk.keyPresses = keyPressesOn(*hud.playPanel);
    // The callback outlives this function, so it captures its own Ref by value; capturing the
    // local rig by reference would dangle.
    Ref<MobileInputRig> bridge = *rig.rig;
    desk.onFireHeld = [bridge](bool held) { bridge->SetFire(held); };
    hud.lookArea->addComponent<KitTouchLook>();

    // One template serves the soldiers of every level; it reaches them through the context below.
    SceneNode& enemyShot = buildProjectileTemplate(world, "EnemyShot");

    gm.Music = world.createNode("Music");
    gm.Music->addComponent<MusicSwitch>();

    SceneNode& levels = world.createNode("Levels");
    SceneNode& spawns = world.createNode("Spawns");
    auto& manager = world.createNode("LevelManager").addComponent<LevelManager>();
    const MissionHud missionHud = missionHudOf(*hud.canvas, *gm.pnGamePlay);
    // Set apart from the other desk fields because the joystick is only known once missionHudOf
    // has run.
    desk.stick = *missionHud.moveJoystick;
    // Holds plain pointers, one of them to the local missionHud. That is enough for the calls
    // below, as buildLevel takes its own copy of what a level built later will need.
    const LevelContext context{&coins, hud.enemyCount, &player, &missionHud, &enemyShot, rig.sounds};
    for (const LevelData& level : levelLibrary()) {
        // Levels and playerSpawns grow together, one entry each per pass, so the same index means
        // the same level in both. The level is kept by reference until its content is built, so
        // the library's data must stay alive and in place.
        manager.Levels.emplace_back(buildLevel(world, levels, level, context));
        SceneNode& spawn = world.createNode(fmt::format("Spawn{}", level.number), &spawns);
        // The file's point is raised by the player's standing height: a spawn at y 0 puts the node
        // at kPlayerStandHeight.
        spawn.setPosition(level.spawn + glm::vec3(0.0f, kPlayerStandHeight, 0.0f));
        // The yaw is in degrees about +y: 90 turns the -z direction to -x.
        spawn.setRotation(glm::angleAxis(glm::radians(level.spawnYaw), glm::vec3(0.0f, 1.0f, 0.0f)));
        manager.playerSpawns.emplace_back(spawn);
    }
    manager.Player = player;
    manager.respawnPlayer = true;
    manager.cam = camera;
    gm.levelManager = manager;

    // A node of its own, outside the level roots, so it works whichever level is switched on.
    SceneNode& deathZone = world.createNode("DeathZone");
    deathZone.setPosition(kDeathZoneCentre);
    auto& volume = deathZone.addComponent<BoxCollider>();
    volume.setTrigger(true);
    volume.setSize(kDeathZoneSize);
    deathZone.addComponent<gameover>();

    world.createNode("TimeKeys").addComponent<KeyPressPaused>();
}

}  // namespace content
