/*
 * Puts together what a level's file asks of its mission and, where steps are listed, its tutorial.
 * buildMission creates the MissionAI first, because the goal, the car door and the bomb's placing
 * point each capture a Ref to it and report the player's arrival through MissionDone.
 * buildTutorial works on a root that is already populated: it looks up Enemies and Pickups by
 * name, closes the enemies' eyes and listens to the player, the HUD buttons and the weapon
 * pickups. Zones the player must walk into share one kind of coloured floor marker, apart from the
 * bomb's, which draws its own.
 */
#include "content/LevelMission.h"

#include "content/CharacterModels.h"
#include "content/LevelCombat.h"
#include "content/LevelPieces.h"
#include "content/LevelProps.h"
#include "level/CarSpecial.h"
#include "level/MissionAI.h"
#include "level/ObjectiveMarker.h"
#include "level/PlayerTrigger.h"
#include "level/Tutorial.h"
#include "level/TutorialControls.h"
#include "platform/kits/KitInventory.h"
#include "platform/kits/KitWeaponPickup.h"
#include "platform/ui/Button.h"
#include "platform/physics/ExplosionPush.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Primitive.h"


using namespace engine;

namespace content {

namespace {

constexpr float kBombZone = 3.0f;          // metres: edge of the placing point's trigger
constexpr float kCarDoorReach = 1.5f;      // metres beyond the car's sides
constexpr float kBlastForce = 12.0f;       // newton-seconds at the bomb
constexpr float kBlastRadius = 12.0f;      // metres
constexpr glm::vec3 kBombSize{0.6f, 0.5f, 0.4f};  // metres: the bomb, carried and planted
// A prop's shade: a little over half its footprint along each side, so the
// soft edge starts under its rim.
constexpr float kPropShadowShare = 0.6f;
constexpr float kMarkerLift = 0.02f;       // metres a floor marker keeps above the floor, clear of its depth

// The caller must have checked that bombPlace is set, since it is dereferenced at once. The bomb
// exists twice: a dark one lying in the level from the start, and the template for the planted
// one.
void buildBomb(World& world, SceneNode& holder, const LevelData& level, MissionAI& mission) {
    const glm::vec3 place = *level.mission.bombPlace;
    Ref<MissionAI> m = mission;
    SceneNode& point = world.createNode(std::string(MissionAI::kBombPlaceName), &holder);
    point.setLocalPosition(place);
    point.setTag(std::string(ObjectiveMarker::kObjectiveTag));
    auto& zone = point.addComponent<BoxCollider>();
    zone.setTrigger(true);
    // With a reach of 3 the trigger is 6 by 6 metres and 3 high. Raising its centre by 1.5 puts
    // its underside level with the placing point, so the player's whole body passes through it.
    zone.setSize(glm::vec3(2.0f * kBombZone, 3.0f, 2.0f * kBombZone));
    zone.setCenter({0.0f, 1.5f, 0.0f});
    point.addComponent<PlayerTrigger>().onPlayerEnter = [m] { m->MissionDone(); };
    point.addComponent<Primitive>(PrimitiveShape::Plane, glm::vec3(2.0f * kBombZone, 0.0f, 2.0f * kBombZone),
                                  glm::vec4(0.9f, 0.8f, 0.1f, 1.0f));
    // The bomb waiting to be planted, at the placing point's edge.
    SceneNode& carried = world.createNode(std::string(MissionAI::kCarriedBombName), &holder);
    // The node is the bomb's centre: 0.25 is half of its 0.5 height, so it rests at the placing
    // point's level, 3 metres along X.
    carried.setLocalPosition(place + glm::vec3(kBombZone, 0.25f, 0.0f));
    carried.addComponent<BlobShadow>(0.25f, glm::vec2(kBombSize.x, kBombSize.z) * kPropShadowShare, kBombSize.y);
    if (!dressProp(world, carried, "bomb", kBombSize.y * 0.5f))
        carried.addComponent<Primitive>(PrimitiveShape::Box, kBombSize, glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));

    SceneNode& templates = world.createNode("Templates", &holder);
    // The parent is inactive so that neither the planted bomb nor the blast takes part in the
    // level as built. The mission reaches both through the references set at the end of this
    // function.
    templates.setActive(false);
    SceneNode& bomb = world.createNode("TimeBomb", &templates);
    bomb.addComponent<BlobShadow>(kBombSize.y * 0.5f, glm::vec2(kBombSize.x, kBombSize.z) * kPropShadowShare, kBombSize.y);
    if (!dressProp(world, bomb, "bomb", kBombSize.y * 0.5f))
        bomb.addComponent<Primitive>(PrimitiveShape::Box, kBombSize, glm::vec4(0.8f, 0.1f, 0.1f, 1.0f));
    SceneNode& blast = world.createNode("Explosion", &templates);
    // The size is a diameter, hence the doubling: the drawn ball reaches exactly as far as
    // MissionAI's safe distance. The push below has its own, separate radius.
    blast.addComponent<Primitive>(PrimitiveShape::Sphere, glm::vec3(2.0f * MissionAI::kBlastSafeDistance),
                                  glm::vec4(1.0f, 0.5f, 0.1f, 0.5f));
    auto& push = blast.addComponent<ExplosionPush>();
    push.force = kBlastForce;
    push.radius = kBlastRadius;

    SceneNode& debris = world.createNode("Debris", &holder);
    // All pieces hang under one node, so the mission needs a single reference to reach them,
    // whatever their number.
    for (const Piece& p : level.mission.debris) {
        SceneNode& n = world.createNode(p.name, &debris);
        n.setLocalPosition(p.position);
        n.setLocalRotation(yawOf(p.yaw));
        n.addComponent<BoxCollider>().setSize(p.size);
        // Crates and barrels fly as what they are.
        if (!dressPiece(world, n, p)) n.addComponent<Primitive>(PrimitiveShape::Box, p.size, opaque(p.color));
    }
    mission.timeBomb = bomb;
    mission.explosion = blast;
    mission.explosionObjects = debris;
}

// As with the bomb, the caller checks that the level has a car before this dereferences it.
void buildCar(World& world, SceneNode& holder, const LevelData& level, MissionAI& mission) {
    Ref<MissionAI> m = mission;
    SceneNode& car = world.createNode("Car", &holder);
    car.setTag(std::string(ObjectiveMarker::kObjectiveTag));
    // The file gives the spot on the ground while the node is the car's centre, so it is lifted by
    // half the car's height.
    car.setLocalPosition(*level.mission.car + glm::vec3(0.0f, kCarSize.y * 0.5f, 0.0f));
    car.addComponent<BoxCollider>().setSize(kCarSize);
    car.addComponent<BlobShadow>(kCarSize.y * 0.5f, glm::vec2(kCarSize.x, kCarSize.z) * kPropShadowShare, kCarSize.y);
    if (!dressProp(world, car, "car", kCarSize.y * 0.5f))
        car.addComponent<Primitive>(PrimitiveShape::Box, kCarSize, glm::vec4(0.25f, 0.35f, 0.2f, 1.0f));
    auto& door = world.createNode("Door", &car).addComponent<BoxCollider>();
    door.setTrigger(true);
    // A reach of 1.5 on both sides adds 3 metres to the width and the length; the height stays the
    // car's own. The larger box surrounds the solid one, so the player can enter it without
    // passing through the body.
    door.setSize(kCarSize + glm::vec3(2.0f * kCarDoorReach, 0.0f, 2.0f * kCarDoorReach));
    // The door starts disabled, so walking up to the car does not report to the mission until the
    // collider is enabled. CarSpecial is given it for that reason.
    door.setEnabled(false);
    door.node().addComponent<PlayerTrigger>().onPlayerEnter = [m] { m->MissionDone(); };
    car.addComponent<CarSpecial>().door = door;
    // This is the solid box on the car itself; the door's trigger sits on a child node and is not
    // what getComponent finds here.
    mission.carSpecialCollider = *car.getComponent<BoxCollider>();
}

// Drawn on the floor under a zone, not across the view through its middle.
void floorMarker(World& world, SceneNode& zone, const Volume& volume, glm::vec4 colour) {
    SceneNode& marker = world.createNode("Marker", &zone);
    // Measured from the zone's middle: for a volume 3 metres high the offset is 0.02 - 1.5 =
    // -1.48, just above its bottom face.
    marker.setLocalPosition({0.0f, kMarkerLift - volume.size.y * 0.5f, 0.0f});
    marker.addComponent<Primitive>(PrimitiveShape::Plane, glm::vec3(volume.size.x, 0.0f, volume.size.z), colour);
}

}  // namespace

// The four HUD pointers are dereferenced unchecked, so the context must carry them for every kind
// of mission. Goal, car and bomb are tested independently of the kind and of each other: a level
// gets whichever its file sets.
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
        goal.node().setTag(std::string(ObjectiveMarker::kObjectiveTag));
        goal.node().addComponent<PlayerTrigger>().onPlayerEnter = [m] { m->MissionDone(); };
        floorMarker(world, goal.node(), *level.mission.goal, {0.2f, 0.9f, 0.3f, 1.0f});
    }
    if (level.mission.car) buildCar(world, holder, level, mission);
    if (level.mission.bombPlace) buildBomb(world, holder, level, mission);
    return mission;
}

// Call this once the enemies and pickups are under root: a missing group is skipped silently,
// leaving its eyes open or its weapons uncounted. The player must carry a MobileInputRig and a
// KitInventory.
void buildTutorial(World& world, SceneNode& root, const LevelData& level, const LevelContext& context) {
    if (level.tutorial.empty()) return;
    SceneNode& holder = world.createNode("Tutorial", &root);
    auto& tutorial = holder.addComponent<Tutorial>();
    // The panels keep the order of the HUD's list.
    for (SceneNode* p : context.hud->tutorialPanels) tutorial.tutorials.emplace_back(*p);
    Ref<Tutorial> t = tutorial;
    for (const TutorialStepSpec& s : level.tutorial) {
        BoxCollider& zone = triggerBox(world, holder, s.step, s.volume);
        auto& trigger = zone.node().addComponent<PlayerTrigger>();
        trigger.repeat = true;  // an early visit does nothing; the player may come back in order
        // The step's name in the level file selects a Tutorial member function. A misspelt name
        // throws while the level is built, instead of leaving a zone that does nothing.
        const TutorialStep* step = findTutorialStep(s.step);
        if (!step) throw ContentError(fmt::format("no tutorial step is called \"{}\"", s.step));
        trigger.onPlayerEnter = [t, op = step->perform] { ((*t).*op)(); };
        floorMarker(world, zone.node(), s.volume, {0.3f, 0.6f, 1.0f, 1.0f});
    }

    // The enemies stand unaware while the first panels teach walking, looking
    // and taking things: their eyes open when the Aim panel comes up.
    std::vector<Ref<SceneNode>> eyes;
    if (SceneNode* enemies = root.child("Enemies"))
        for (SceneNode* enemy : enemies->children())
            if (SceneNode* e = enemy->child(kEyesNode)) {
                // Switching off the eyes node alone blinds the enemy and leaves the rest of it
                // running.
                e->setActive(false);
                eyes.emplace_back(*e);
            }
    // The handler owns its copy of the list, as the local one is gone by the time a panel shows.
    // An enemy removed in the meantime leaves an empty Ref, which is passed over.
    tutorial.panelShown.add([eyes](std::int32_t step) {
        if (step != TutorialControls::kAim) return;
        for (const Ref<SceneNode>& e : eyes)
            if (e) e->setActive(true);
    });

    // The controls the panels teach perform the same steps.
    auto& controls = holder.addComponent<TutorialControls>();
    controls.tutorial = tutorial;
    controls.fire = *context.player->getComponent<MobileInputRig>();
    Ref<TutorialControls> c = controls;
    // Items and weapons announce themselves through different events, so both share this handler.
    // The player and the HUD are not part of this level's root and may keep their handlers longer
    // than the tutorial lives, hence the test of c here and below.
    auto pickedUp = [c] {
        if (c) c->Performed(TutorialControls::kPickUp);
    };
    context.player->getComponent<KitInventory>()->itemAdded.add([pickedUp](Item&) { pickedUp(); });
    if (SceneNode* pickups = root.child("Pickups"))
        for (SceneNode* p : pickups->children())
            if (auto* weapon = p->getComponent<KitWeaponPickup>()) weapon->taken.add(pickedUp);
    context.hud->aimButton->onClick.add([c] {
        if (c) c->Performed(TutorialControls::kAim);
    });
    context.hud->healthButton->onClick.add([c] {
        if (c) c->Performed(TutorialControls::kHealth);
    });
}

}  // namespace content
