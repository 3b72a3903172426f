/*
 * Turns one level's data into scene nodes, in two stages. buildLevel makes only an inactive root
 * and registers a deferred callback; when the world runs it, fillLevel adds the ground, pieces,
 * navigation data, mission, enemies, pickups, death volumes, companion, tutorial and kill tally.
 * Between the stages HeldContext keeps the player, HUD and shared objects the level will need, and
 * refuses to build if one has gone since. The mission is built before the enemies because marked
 * enemies link to it.
 */
#include "content/LevelBuilder.h"

#include "combat/SoundManager.h"
#include "content/CharacterModels.h"
#include "content/LevelCombat.h"
#include "content/LevelMission.h"
#include "content/LevelPickups.h"
#include "content/LevelPieces.h"
#include "content/LevelProps.h"
#include "content/levels/LevelChecks.h"
#include "content/levels/LevelNavigation.h"
#include "content/levels/LevelSurfaces.h"
#include "level/EdgeClimbTriggerActivate.h"
#include "level/EnemyLeft.h"
#include "level/MissionAI.h"
#include "level/MissionTarget.h"
#include "level/PatrolRoute.h"
#include "level/PlayerFollower.h"
#include "level/ScoreScript.h"
#include "level/WheelMover.h"
#include "level/gameover.h"
#include "platform/ui/Text.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/MusicTrack.h"
#include "platform/kits/KitFootsteps.h"
#include "platform/kits/KitEnemyDamage.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/MinimapMarker.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/render/Primitive.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <memory>
#include <optional>

using namespace engine;

namespace content {

namespace {

constexpr float kFanSpin = 2.0f;           // degrees per frame
constexpr float kLedgeReach = 2.0f;        // metres in front of a ledge where climbing switches on
constexpr float kLedgeZoneLift = 0.2f;     // metres the zone keeps above the ledge's foot
constexpr float kLedgeZoneGap = 0.05f;     // metres between the ledge's face and the zone
constexpr float kCompanionClipSeconds = 1.0f;
constexpr float kSoldierFlank = 5.0f;      // metres beside the player's last noted position

void buildPiece(World& world, SceneNode& root, const Piece& p) {
    // Applied right to left: the slope tilts the piece about its own x axis, then the yaw turns
    // the tilted piece. Swapped, a yawed ramp would tilt about the parent's x axis instead. A
    // positive slope raises the -z end.
    const glm::quat turn = yawOf(p.yaw) * glm::angleAxis(glm::radians(p.slope), glm::vec3(1, 0, 0));
    if (p.kind == PieceKind::Fan) {
        SceneNode& fan = world.createNode(p.name, &root);
        fan.setLocalPosition(p.position);
        fan.setLocalRotation(turn);
        if (!dressPiece(world, fan, p))
            fan.addComponent<Primitive>(PrimitiveShape::Box, p.size, opaque(p.color)).surface = surfaceOf(p);
        auto& spin = fan.addComponent<WheelMover>();
        spin.Z = true;
        spin.turnSpeed = kFanSpin;
        // Leaves before the BoxCollider and facade below, which are for the standing pieces.
        return;
    }
    SceneNode& n = world.createNode(p.name, &root);
    n.setLocalPosition(p.position);
    n.setLocalRotation(turn);
    n.addComponent<BoxCollider>().setSize(p.size);
    if (!dressPiece(world, n, p)) n.addComponent<Primitive>(PrimitiveShape::Box, p.size, opaque(p.color)).surface = surfaceOf(p);
    addFacade(world, n, p);
    if (p.kind != PieceKind::Ledge) return;
    // Climbing switches on when something comes up to the ledge's front (+z)
    // face. The zone touches neither the ledge nor the ground: either would
    // count as coming near.
    auto& climb = world.createNode("ClimbTrigger", &n).addComponent<BoxCollider>();
    // The climb box reaches 0.25 metres past each face of the ledge, as 0.5 is added to the full
    // size. It starts disabled and is handed to the approach zone as the trigger to activate.
    climb.setTrigger(true);
    climb.setSize(p.size + glm::vec3(0.5f));
    climb.setEnabled(false);
    SceneNode& approach = world.createNode("Approach", &n);
    // For a ledge of size 4 x 2 x 1, the zone's centre is at y 0.1 and z 0.5 + 0.05 + 1 = 1.55. It
    // spans z 0.55 to 2.55 and y -0.8 to 1, so its foot is 0.2 above the ledge's and their tops
    // are level. A ledge must be taller than kLedgeZoneLift for the zone to have any height.
    approach.setLocalPosition({0.0f, kLedgeZoneLift * 0.5f, p.size.z * 0.5f + kLedgeZoneGap + kLedgeReach * 0.5f});
    auto& zone = approach.addComponent<BoxCollider>();
    zone.setTrigger(true);
    zone.setSize({p.size.x, p.size.y - kLedgeZoneLift, kLedgeReach});
    approach.addComponent<EdgeClimbTriggerActivate>().triggerToActivate = climb;
}

// What soldiers and raiders have in common. The tag is EnemyLeft's own constant, so the enemies
// and the tally's class cannot drift apart on its spelling.
void addEnemyBody(World& world, SceneNode& enemy, CharacterLook look, glm::vec4 colour) {
    enemy.setTag(std::string(EnemyLeft::kEnemyTag));
    auto& body = enemy.addComponent<CapsuleCollider>();
    body.setRadius(0.4f);
    body.setHeight(1.8f);
    dressCharacter(world, enemy, look, colour);
    world.createNode("MinimapMarker", &enemy).addComponent<MinimapMarker>();
    enemy.addComponent<AudioSource>(clips::kHit, 0.8f);
    enemy.addComponent<KitFootsteps>().placed = true;
}

// Gives each enemy its kind's behaviour, then its body, patrol orders and, if marked, its tie to
// the mission. Raiders copy the score fields from context.coins, so that pointer must be set for a
// level that has one.
void buildEnemies(World& world, SceneNode& root, const LevelData& level, const LevelContext& context,
                  MissionAI& mission) {
    SceneNode& group = world.createNode("Enemies", &root);
    int soldiers = 0;
    int raiders = 0;
    for (const EnemySpec& e : level.enemies) {
        const bool soldier = e.kind == EnemyKind::Soldier;
        // Each kind has its own count, and only the chosen branch increments: soldier, raider,
        // soldier gives Npc1, Raider1, Npc2. Reordering the file's list therefore renames enemies.
        SceneNode& n = world.createNode(soldier ? fmt::format("Npc{}", ++soldiers) : fmt::format("Raider{}", ++raiders),
                                        &group);
        // The file's position is lifted to the body's centre; the capsule is centred on the node.
        n.setLocalPosition(e.position + glm::vec3(0.0f, kEnemyCentreHeight, 0.0f));
        n.setLocalRotation(yawOf(e.yaw));
        if (soldier) {
            auto& kit = n.addComponent<KitNpc>();
            if (e.target) addEnemyBody(world, n, CharacterLook::MarkedMan, glm::vec4(0.85f, 0.55f, 0.1f, 1.0f));
            else addEnemyBody(world, n, CharacterLook::Soldier, glm::vec4(0.7f, 0.2f, 0.2f, 1.0f));
            // Facing as the file says.
            const glm::vec3 ahead = n.position() + yawOf(e.yaw) * glm::vec3(0.0f, 0.0f, -1.0f);
            // The aim point lies one metre in front of the soldier, along -z turned by its yaw. It
            // is worked out from n.position(), so the node must be placed first.
            armSoldier(world, kit, *context.enemyShot, ahead, weaponTable().weapon(e.weapon));
            kit.patrolPoints = e.patrol;
            // Every other soldier comes round the side when it has lost the player.
            if (soldiers % 2 == 0) kit.flankDistance = kSoldierFlank;
        } else {
            auto& damage = n.addComponent<KitEnemyDamage>();
            damage.Enemy = n;
            damage.scoreobjects = context.coins->scoreobjects;
            damage.textScore = context.coins->textScore;
            addEnemyBody(world, n, CharacterLook::Raider, {0.5f, 0.2f, 0.6f, 1.0f});
            giveRaiderEyes(world, n);
            damage.patrolPoints = e.patrol;
        }
        auto& orders = n.addComponent<PatrolRoute>();
        orders.weapon = e.weapon;
        orders.points = e.patrol;
        if (e.target) {
            n.addComponent<MissionTarget>().mission = mission;
            // The enemy's own tag is already kEnemyTag, so the mission's tag goes on a child node.
            world.createNode("SoldierMark", &n).setTag(std::string(MissionAI::kSoldierTag));
        }
    }
}

// Each volume is a trigger carrying gameover, the same component as the scene-wide death zone.
// Names count from 1, and a level without volumes gets no group node.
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

// Does nothing for a level without a companion. The mate gets a CharacterController where enemies
// get a capsule collider, and it follows context.player, which must be set.
void buildCompanion(World& world, SceneNode& root, const LevelData& level, const LevelContext& context) {
    if (!level.companion) return;
    SceneNode& mate = world.createNode("Companion", &root);
    mate.setLocalPosition(level.companion->position + glm::vec3(0.0f, kEnemyCentreHeight, 0.0f));
    auto& body = mate.addComponent<CharacterController>();
    body.setRadius(0.4f);
    body.setHeight(1.8f);
    dressCharacter(world, mate, CharacterLook::Companion, glm::vec4(0.2f, 0.7f, 0.4f, 1.0f));
    mate.addComponent<ClipPlayer>();
    auto& follower = mate.addComponent<PlayerFollower>();
    follower.Idle = std::make_shared<AnimationClip>(AnimationClip{"Idle", kCompanionClipSeconds});
    follower.Walk = std::make_shared<AnimationClip>(AnimationClip{"Walk", kCompanionClipSeconds});
    follower.targetPlayer = *context.player;
    follower.followRange = level.companion->followRange;
}

// Runs when the deferred root is built, not while the scene is being made. The context it gets is
// only for this call: components that need a piece later must keep their own reference.
void fillLevel(World& world, SceneNode& root, const LevelData& level, const LevelContext& context) {
    root.addComponent<MusicTrack>(std::string(clips::levelMusic(level.number)));
    SceneNode& ground = world.createNode("Ground", &root);
    ground.addComponent<Primitive>(PrimitiveShape::Plane, glm::vec3(level.groundSize.x, 0.0f, level.groundSize.y),
                                   opaque(level.groundColor))
        .surface = groundSurfaceOf(level);
    auto& floor = ground.addComponent<BoxCollider>();
    floor.setSize({level.groundSize.x, 0.2f, level.groundSize.y});
    // Half the 0.2 thickness down, so the floor's top is at y 0, level with the drawn plane.
    floor.setCenter({0.0f, -0.1f, 0.0f});
    for (const Piece& p : level.geometry) buildPiece(world, root, p);
    // Made when the level is switched on: only the level played pays for its
    // mesh, loaded from the build's bake when that is of these very boxes.
    auto& navigation = root.addComponent<NavMeshSurface>();
    LevelNavInput nav = levelNavInput(level);
    navigation.solids = std::move(nav.solids);
    navigation.keepOut = std::move(nav.keepOut);
    navigation.keptMesh = keptNavMeshPath(navMeshDirectory(), level);

    // Before the enemies: each marked one stores a reference to this mission.
    MissionAI& mission = buildMission(world, root, level, context);
    buildEnemies(world, root, level, context, mission);
    buildPickups(world, root, level, context);
    buildDeathVolumes(world, root, level);
    buildCompanion(world, root, level, context);
    buildTutorial(world, root, level, context);

    auto& tally = world.createNode("Tally", &root).addComponent<EnemyLeft>();
    // The target is the level file's own number, not a count of the enemies built above.
    tally.enterTotalEnimes = level.killTarget;
    tally.finalEnemyShowText = *context.enemyCount;
}

// What a level built later reaches, held so that it cannot dangle: the HUD
// pieces by value, the scene's objects by reference.
struct HeldContext {
    Ref<ScoreScript> coins;
    Ref<Text> enemyCount;
    Ref<SceneNode> player;
    Ref<SceneNode> enemyShot;
    Ref<SoundManager> sounds;
    Ref<SceneNode> hudPanel;  // the countdown's panel: gone with the HUD
    // Copied because the caller's MissionHud may be a local that is gone by the time the level is
    // built. Of its pointers only the countdown panel is watched, through hudPanel.
    std::optional<MissionHud> hud;
    // Its pointers may be stale by the time now() runs, so they are compared with null and not
    // followed.
    LevelContext given;  // what was set, to tell an unset piece from one gone since

    explicit HeldContext(const LevelContext& c)
        : coins(c.coins), enemyCount(c.enemyCount), player(c.player), enemyShot(c.enemyShot), sounds(c.sounds),
          hudPanel(c.hud ? c.hud->countdownPanel : nullptr), given(c) {
        if (c.hud) hud = *c.hud;
    }

    // Rebuilds the plain context at the moment of building. A piece never set is passed on as
    // null; one set and still alive gives its pointer; one set but gone since throws, naming the
    // level. The hud pointer in the result points into this object, so the result must not outlive
    // it.
    LevelContext now(int levelNumber) const {
        const auto gone = [](const auto& ref, const void* wasSet) { return wasSet && !ref; };
        if (gone(coins, given.coins) || gone(enemyCount, given.enemyCount) || gone(player, given.player) ||
            gone(enemyShot, given.enemyShot) || gone(sounds, given.sounds) ||
            (hud && gone(hudPanel, hud->countdownPanel)))
            throw ContentError(fmt::format("level {} is built after its player or HUD went", levelNumber));
        return LevelContext{coins.get(), enemyCount.get(), player.get(), hud ? &*hud : nullptr, enemyShot.get(),
                            sounds.get()};
    }
};

}  // namespace

// Returns the root still inactive and with its content deferred, so a caller can list it at once.
// The world and the level data are captured by reference and must outlive the callback; the
// context is captured now but checked by now() only when the callback runs.
SceneNode& buildLevel(World& world, SceneNode& parent, const LevelData& level, const LevelContext& context) {
    SceneNode& root = world.createNode(fmt::format("Level{}", level.number), &parent);
    root.setActive(false);
    // A scene holds every level and plays one: the rest are built only if
    // something switches them on or looks inside.
    world.deferContent(root, [&world, &level, held = std::make_shared<const HeldContext>(context)](SceneNode& r) {
        fillLevel(world, r, level, held->now(level.number));
    });
    return root;
}

}  // namespace content
