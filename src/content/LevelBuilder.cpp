#include "content/LevelBuilder.h"

#include "content/levels/LevelChecks.h"
#include "content/levels/LevelNavigation.h"
#include "level/CarSpecial.h"
#include "level/EdgeClimbTriggerActivate.h"
#include "level/EnemyLeft.h"
#include "level/MissionAI.h"
#include "level/MissionTarget.h"
#include "level/PatrolRoute.h"
#include "level/PlayerFollower.h"
#include "level/PlayerTrigger.h"
#include "level/ScoreScript.h"
#include "level/Tutorial.h"
#include "level/WheelMover.h"
#include "level/gameover.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/kits/KitEnemyDamage.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/MinimapMarker.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ExplosionPush.h"
#include "platform/render/Primitive.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <map>

using namespace engine;

namespace content {

namespace {

constexpr float kFanSpin = 2.0f;           // degrees per frame
constexpr float kLedgeReach = 2.0f;        // metres in front of a ledge where climbing switches on
constexpr float kLedgeZoneLift = 0.2f;     // metres the zone keeps above the ledge's foot
constexpr float kLedgeZoneGap = 0.05f;     // metres between the ledge's face and the zone
constexpr float kBombZone = 3.0f;          // metres: edge of the placing point's trigger
constexpr float kCarDoorReach = 1.5f;      // metres beyond the car's sides
constexpr float kBlastForce = 12.0f;       // newton-seconds at the bomb
constexpr float kBlastRadius = 12.0f;      // metres
constexpr float kCompanionClipSeconds = 1.0f;
constexpr glm::vec3 kPickupSize{0.5f, 0.5f, 0.5f};

glm::vec4 opaque(glm::vec3 c) { return {c, 1.0f}; }
glm::quat yawOf(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

SceneNode& solidBox(World& world, SceneNode& parent, const std::string& name, const glm::vec3& centre,
                    const glm::vec3& size, glm::vec4 colour) {
    SceneNode& n = world.createNode(name, &parent);
    n.setLocalPosition(centre);
    n.addComponent<Primitive>(PrimitiveShape::Box, size, colour);
    n.addComponent<BoxCollider>().size = size;
    return n;
}

BoxCollider& triggerBox(World& world, SceneNode& parent, const std::string& name, const Volume& v) {
    SceneNode& n = world.createNode(name, &parent);
    n.setLocalPosition(v.centre);
    auto& box = n.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = v.size;
    return box;
}

void buildPiece(World& world, SceneNode& root, const Piece& p) {
    const glm::quat turn = yawOf(p.yaw) * glm::angleAxis(glm::radians(p.slope), glm::vec3(1, 0, 0));
    if (p.kind == PieceKind::Fan) {
        SceneNode& fan = world.createNode(p.name, &root);
        fan.setLocalPosition(p.position);
        fan.setLocalRotation(turn);
        fan.addComponent<Primitive>(PrimitiveShape::Box, p.size, opaque(p.color));
        auto& spin = fan.addComponent<WheelMover>();
        spin.Z = true;
        spin.turnSpeed = kFanSpin;
        return;
    }
    SceneNode& n = solidBox(world, root, p.name, p.position, p.size, opaque(p.color));
    n.setLocalRotation(turn);
    if (p.kind != PieceKind::Ledge) return;
    // Climbing switches on when something comes up to the ledge's front (+z)
    // face. The zone touches neither the ledge nor the ground: either would
    // count as coming near.
    auto& climb = world.createNode("ClimbTrigger", &n).addComponent<BoxCollider>();
    climb.isTrigger = true;
    climb.size = p.size + glm::vec3(0.5f);
    climb.setEnabled(false);
    SceneNode& approach = world.createNode("Approach", &n);
    approach.setLocalPosition({0.0f, kLedgeZoneLift * 0.5f, p.size.z * 0.5f + kLedgeZoneGap + kLedgeReach * 0.5f});
    auto& zone = approach.addComponent<BoxCollider>();
    zone.isTrigger = true;
    zone.size = {p.size.x, p.size.y - kLedgeZoneLift, kLedgeReach};
    approach.addComponent<EdgeClimbTriggerActivate>().triggerToActivate = climb;
}

void addEnemyBody(World& world, SceneNode& enemy, glm::vec4 colour) {
    enemy.setTag(std::string(EnemyLeft::kEnemyTag));
    auto& body = enemy.addComponent<CapsuleCollider>();
    body.radius = 0.4f;
    body.height = 1.8f;
    enemy.addComponent<Primitive>(PrimitiveShape::Capsule, glm::vec3(0.8f, 1.8f, 0.8f), colour);
    world.createNode("MinimapMarker", &enemy).addComponent<MinimapMarker>();
}

void buildEnemies(World& world, SceneNode& root, const LevelData& level, const LevelContext& context,
                  MissionAI& mission) {
    SceneNode& group = world.createNode("Enemies", &root);
    int soldiers = 0;
    int raiders = 0;
    for (const EnemySpec& e : level.enemies) {
        const bool soldier = e.kind == EnemyKind::Soldier;
        SceneNode& n = world.createNode(soldier ? fmt::format("Npc{}", ++soldiers) : fmt::format("Raider{}", ++raiders),
                                        &group);
        n.setLocalPosition(e.position + glm::vec3(0.0f, kEnemyCentreHeight, 0.0f));
        n.setLocalRotation(yawOf(e.yaw));
        if (soldier) {
            n.addComponent<KitNpc>();
            addEnemyBody(world, n, e.target ? glm::vec4(0.85f, 0.55f, 0.1f, 1.0f) : glm::vec4(0.7f, 0.2f, 0.2f, 1.0f));
        } else {
            auto& damage = n.addComponent<KitEnemyDamage>();
            damage.Enemy = n;
            damage.scoreobjects = context.coins->scoreobjects;
            damage.textScore = context.coins->textScore;
            addEnemyBody(world, n, {0.5f, 0.2f, 0.6f, 1.0f});
        }
        auto& orders = n.addComponent<PatrolRoute>();
        orders.weapon = e.weapon;
        orders.points = e.patrol;
        if (e.target) {
            n.addComponent<MissionTarget>().mission = mission;
            world.createNode("SoldierMark", &n).setTag(std::string(MissionAI::kSoldierTag));
        }
    }
}

void buildPickups(World& world, SceneNode& root, const LevelData& level) {
    if (level.pickups.empty()) return;
    SceneNode& group = world.createNode("Pickups", &root);
    std::map<PickupKind, int> counts;
    for (const PickupSpec& p : level.pickups) {
        static const std::map<PickupKind, std::pair<const char*, glm::vec4>> look = {
            {PickupKind::Health, {"Health", {0.9f, 0.9f, 0.9f, 1.0f}}},
            {PickupKind::Ammo, {"Ammo", {0.8f, 0.7f, 0.2f, 1.0f}}},
            {PickupKind::Grenade, {"Grenade", {0.2f, 0.4f, 0.2f, 1.0f}}},
        };
        const auto& [name, colour] = look.at(p.kind);
        SceneNode& n = world.createNode(fmt::format("{}{}", name, ++counts[p.kind]), &group);
        n.setLocalPosition(p.position + glm::vec3(0.0f, kPickupSize.y * 0.5f, 0.0f));
        n.addComponent<Primitive>(PrimitiveShape::Box, kPickupSize, colour);
    }
}

void buildDeathVolumes(World& world, SceneNode& root, const LevelData& level) {
    if (level.deathVolumes.empty()) return;
    SceneNode& group = world.createNode("DeathVolumes", &root);
    for (std::size_t i = 0; i < level.deathVolumes.size(); ++i) {
        BoxCollider& box = triggerBox(world, group, fmt::format("Volume{}", i + 1), level.deathVolumes[i]);
        box.node().addComponent<gameover>();
        // Seen from above: water or a drop, darker than the ground.
        box.node().addComponent<Primitive>(PrimitiveShape::Box, level.deathVolumes[i].size,
                                           glm::vec4(0.1f, 0.2f, 0.35f, 1.0f));
    }
}

void buildBomb(World& world, SceneNode& holder, const LevelData& level, MissionAI& mission) {
    const glm::vec3 place = *level.mission.bombPlace;
    Ref<MissionAI> m = mission;
    SceneNode& point = world.createNode(std::string(MissionAI::kBombPlaceName), &holder);
    point.setLocalPosition(place);
    auto& zone = point.addComponent<BoxCollider>();
    zone.isTrigger = true;
    zone.size = glm::vec3(2.0f * kBombZone, 3.0f, 2.0f * kBombZone);
    zone.center = {0.0f, 1.5f, 0.0f};
    point.addComponent<PlayerTrigger>().onPlayerEnter = [m] { m->MissionDone(); };
    point.addComponent<Primitive>(PrimitiveShape::Plane, glm::vec3(2.0f * kBombZone, 0.0f, 2.0f * kBombZone),
                                  glm::vec4(0.9f, 0.8f, 0.1f, 1.0f));
    // The bomb waiting to be planted, at the placing point's edge.
    SceneNode& carried = world.createNode(std::string(MissionAI::kCarriedBombName), &holder);
    carried.setLocalPosition(place + glm::vec3(kBombZone, 0.25f, 0.0f));
    carried.addComponent<Primitive>(PrimitiveShape::Box, glm::vec3(0.6f, 0.5f, 0.4f), glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));

    SceneNode& templates = world.createNode("Templates", &holder);
    templates.setActive(false);
    SceneNode& bomb = world.createNode("TimeBomb", &templates);
    bomb.addComponent<Primitive>(PrimitiveShape::Box, glm::vec3(0.6f, 0.5f, 0.4f), glm::vec4(0.8f, 0.1f, 0.1f, 1.0f));
    SceneNode& blast = world.createNode("Explosion", &templates);
    blast.addComponent<Primitive>(PrimitiveShape::Sphere, glm::vec3(2.0f * MissionAI::kBlastSafeDistance),
                                  glm::vec4(1.0f, 0.5f, 0.1f, 0.5f));
    auto& push = blast.addComponent<ExplosionPush>();
    push.force = kBlastForce;
    push.radius = kBlastRadius;

    SceneNode& debris = world.createNode("Debris", &holder);
    for (const Piece& p : level.mission.debris) {
        SceneNode& n = solidBox(world, debris, p.name, p.position, p.size, opaque(p.color));
        n.setLocalRotation(yawOf(p.yaw));
    }
    mission.timeBomb = bomb;
    mission.explosion = blast;
    mission.explosionObjects = debris;
}

void buildCar(World& world, SceneNode& holder, const LevelData& level, MissionAI& mission) {
    Ref<MissionAI> m = mission;
    SceneNode& car = solidBox(world, holder, "Car", *level.mission.car + glm::vec3(0.0f, kCarSize.y * 0.5f, 0.0f),
                              kCarSize, {0.25f, 0.35f, 0.2f, 1.0f});
    auto& door = world.createNode("Door", &car).addComponent<BoxCollider>();
    door.isTrigger = true;
    door.size = kCarSize + glm::vec3(2.0f * kCarDoorReach, 0.0f, 2.0f * kCarDoorReach);
    door.setEnabled(false);
    door.node().addComponent<PlayerTrigger>().onPlayerEnter = [m] { m->MissionDone(); };
    car.addComponent<CarSpecial>().door = door;
    mission.carSpecialCollider = *car.getComponent<BoxCollider>();
}

MissionAI& buildMission(World& world, SceneNode& root, const LevelData& level, const LevelContext& context) {
    SceneNode& holder = world.createNode("Mission", &root);
    auto& mission = holder.addComponent<MissionAI>();
    mission.mission = level.mission.kind;
    mission.btnWeapon = *context.hud->weaponButton;
    mission.moveJoystick = *context.hud->moveJoystick;
    mission.txtTimer = *context.hud->countdown;
    mission.pnBlood = *context.hud->blood;
    if (level.mission.goal) {
        Ref<MissionAI> m = mission;
        BoxCollider& goal = triggerBox(world, holder, "Goal", *level.mission.goal);
        goal.node().addComponent<PlayerTrigger>().onPlayerEnter = [m] { m->MissionDone(); };
        goal.node().addComponent<Primitive>(PrimitiveShape::Plane,
                                            glm::vec3(level.mission.goal->size.x, 0.0f, level.mission.goal->size.z),
                                            glm::vec4(0.2f, 0.9f, 0.3f, 1.0f));
    }
    if (level.mission.car) buildCar(world, holder, level, mission);
    if (level.mission.bombPlace) buildBomb(world, holder, level, mission);
    return mission;
}

void buildTutorial(World& world, SceneNode& root, const LevelData& level, const LevelContext& context) {
    if (level.tutorial.empty()) return;
    SceneNode& holder = world.createNode("Tutorial", &root);
    auto& tutorial = holder.addComponent<Tutorial>();
    for (SceneNode* p : context.hud->tutorialPanels) tutorial.tutorials.emplace_back(*p);
    static const std::map<std::string, void (Tutorial::*)()> steps = {
        {"CharacterMove", &Tutorial::CharacterMove}, {"CharacterRotate", &Tutorial::CharacterRotate},
        {"PickUpCar", &Tutorial::PickUpCar},         {"GunAimSet", &Tutorial::GunAimSet},
        {"ShootFire", &Tutorial::ShootFire},         {"PlayerHealth", &Tutorial::PlayerHealth},
        {"MissionHelp", &Tutorial::MissionHelp},     {"MissionKey", &Tutorial::MissionKey},
        {"Radar", &Tutorial::Radar},
    };
    Ref<Tutorial> t = tutorial;
    for (const TutorialStepSpec& s : level.tutorial) {
        BoxCollider& zone = triggerBox(world, holder, s.step, s.volume);
        auto& trigger = zone.node().addComponent<PlayerTrigger>();
        trigger.repeat = true;  // an early visit does nothing; the player may come back in order
        trigger.onPlayerEnter = [t, op = steps.at(s.step)] { ((*t).*op)(); };
        zone.node().addComponent<Primitive>(PrimitiveShape::Plane, glm::vec3(s.volume.size.x, 0.0f, s.volume.size.z),
                                            glm::vec4(0.3f, 0.6f, 1.0f, 1.0f));
    }
}

void buildCompanion(World& world, SceneNode& root, const LevelData& level, const LevelContext& context) {
    if (!level.companion) return;
    SceneNode& mate = world.createNode("Companion", &root);
    mate.setLocalPosition(level.companion->position + glm::vec3(0.0f, kEnemyCentreHeight, 0.0f));
    auto& body = mate.addComponent<CharacterController>();
    body.radius = 0.4f;
    body.height = 1.8f;
    mate.addComponent<Primitive>(PrimitiveShape::Capsule, glm::vec3(0.8f, 1.8f, 0.8f), glm::vec4(0.2f, 0.7f, 0.4f, 1.0f));
    mate.addComponent<ClipPlayer>();
    auto& follower = mate.addComponent<PlayerFollower>();
    follower.Idle = std::make_shared<AnimationClip>(AnimationClip{"Idle", kCompanionClipSeconds});
    follower.Walk = std::make_shared<AnimationClip>(AnimationClip{"Walk", kCompanionClipSeconds});
    follower.targetPlayer = *context.player;
    follower.followRange = level.companion->followRange;
}

}  // namespace

SceneNode& buildLevel(World& world, SceneNode& parent, const LevelData& level, const LevelContext& context) {
    SceneNode& root = world.createNode(fmt::format("Level{}", level.number), &parent);
    root.setActive(false);
    SceneNode& ground = world.createNode("Ground", &root);
    ground.addComponent<Primitive>(PrimitiveShape::Plane, glm::vec3(level.groundSize.x, 0.0f, level.groundSize.y),
                                   opaque(level.groundColor));
    auto& floor = ground.addComponent<BoxCollider>();
    floor.size = {level.groundSize.x, 0.2f, level.groundSize.y};
    floor.center = {0.0f, -0.1f, 0.0f};
    for (const Piece& p : level.geometry) buildPiece(world, root, p);
    // Built when the level is switched on: only the level played pays for its mesh.
    auto& navigation = root.addComponent<NavMeshSurface>();
    LevelNavInput nav = levelNavInput(level);
    navigation.solids = std::move(nav.solids);
    navigation.keepOut = std::move(nav.keepOut);

    MissionAI& mission = buildMission(world, root, level, context);
    buildEnemies(world, root, level, context, mission);
    buildPickups(world, root, level);
    buildDeathVolumes(world, root, level);
    buildCompanion(world, root, level, context);
    buildTutorial(world, root, level, context);

    auto& tally = world.createNode("Tally", &root).addComponent<EnemyLeft>();
    tally.enterTotalEnimes = level.killTarget;
    tally.finalEnemyShowText = *context.enemyCount;
    return root;
}

}  // namespace content
