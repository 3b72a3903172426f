/*
 * Gives characters, held weapons and props their models, and sets up the animators that play the
 * clips. Each dressing function gets its model from gameModel, which keeps one shared copy per
 * path, and hangs it on the node with an offset, because nodes sit at a body's centre or at the
 * gun while models are built from their underside or from the eyes. If a model is missing, a
 * character falls back to a capsule, and the weapon and prop functions return false. heldMuzzle
 * reads back the view that dressHeldWeapon added, so it has a result only after that succeeded.
 */
#include "content/CharacterModels.h"

#include "content/levels/LevelData.h"
#include "content/levels/LevelLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/ModelView.h"
#include "platform/render/Primitive.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <utility>

using namespace engine;

namespace content {

namespace {

// Seconds of cross-fade into each state.
// A standing character's shade on the ground: about its shoulders' width.
constexpr float kCharacterShadowRadius = 0.45f;
constexpr float kCharacterHeight = 1.8f;

// kSettle blends changes of stance, kSnap brings in attacks and hits quickly, and kFall leads into
// death.
constexpr double kSettle = 0.2;
constexpr double kSnap = 0.05;
constexpr double kFall = 0.1;
// Metres per second at which the gait is all walk, and all run.
constexpr float kWalkSpeed = 1.5f;
constexpr float kRunSpeed = 4.0f;

const char* fileOf(CharacterLook look) {
    switch (look) {
        case CharacterLook::Soldier: return "soldier";
        case CharacterLook::MarkedMan: return "marked_man";
        case CharacterLook::Raider: return "raider";
        case CharacterLook::Companion: return "companion";
    }
    // Reached only by a value outside the enum, which then looks like a soldier.
    return "soldier";
}

// `attack` names both the clip and the trigger that starts it, so the two must stay the same word.
// Attack and Hit return to Aim, which acts as the hub: a calm character that stops walking goes
// from Move to Aim, then on to Idle because Alarmed is false.
void animate(Animator& a, bool melee) {
    const char* attack = melee ? "Strike" : "Fire";
    const char* ready = melee ? "Idle" : "Aim";
    a.states = {{"Idle", kSettle, {}}, {"Move", kSettle, {}}, {"Aim", kSettle, {}},
                {"Attack", kSnap, {}}, {"Hit", kSnap, {}},    {"Dead", kFall, {}}};
    // Move is the one state with two clips, mixing Walk into Run as Speed goes from 1.5 to 4.
    a.motions = {
        {"Idle", "Idle", true, "", "", 0.0f, 1.0f},
        {"Move", "Walk", true, "Run", "Speed", kWalkSpeed, kRunSpeed},
        {"Aim", ready, true, "", "", 0.0f, 1.0f},
        {"Attack", attack, false, "", "", 0.0f, 1.0f},
        {"Hit", "Hit", false, "", "", 0.0f, 1.0f},
        {"Dead", "Death", false, "", "", 0.0f, 1.0f},
    };
    // First match wins: death over everything, then the one-shot clips.
    a.transitions = {
        {"", "Dead", "Dead", true},
        {"", "Attack", attack, true},
        {"", "Hit", "Hit", true},
        {"Attack", "Aim", "", true},
        {"Hit", "Aim", "", true},
        {"Idle", "Move", "Moving", true},
        {"Aim", "Move", "Moving", true},
        {"Move", "Aim", "Moving", false},
        {"Idle", "Aim", "Alarmed", true},
        {"Aim", "Idle", "Alarmed", false},
    };
}

}  // namespace

std::shared_ptr<const render::Model> gameModel(World& world, std::string_view name) {
    // Models are read-only and shared by every scene of the process; by path,
    // so a run pointed at other data reads its own.
    static std::map<std::string, std::shared_ptr<const render::Model>, std::less<>> loaded;
    const std::string path = (dataDirectory() / "models" / (std::string(name) + ".glb")).string();
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    render::ModelLoad load = render::loadModelFile(path);
    if (!load.model) world.log().error("{}", load.error);
    // A failed load is stored too, as null, so its error is logged once and the file is not tried
    // again for that path.
    return loaded.emplace(path, std::move(load.model)).first->second;
}

std::span<const std::string_view> gameModelNames() {
    static constexpr std::string_view kNames[] = {
        "soldier",     "soldier_desert", "soldier_night", "marked_man",  "raider",        "arms_ak47",
        "arms_pistol", "arms_m416",      "arms_mp5",      "arms_sniper", "arms_machine_gun", "car",
        "bomb",        "health_kit",     "ammo_box",      "grenade",     "weapon_ak47",   "weapon_pistol",
        "weapon_m416", "weapon_mp5",     "weapon_sniper", "weapon_machine_gun", "companion", "machine_gun",
        "crate",       "barrel",         "sandbags",      "concrete_block", "barricade", "truck_cab",
        "truck_bed",   "fan",            "window",        "door_frame",  "door",
    };
    // The array is static, so the returned span stays valid for the whole run.
    return kNames;
}

void addCharacterShadow(SceneNode& body) {
    body.addComponent<BlobShadow>(kEnemyCentreHeight, glm::vec2(kCharacterShadowRadius), kCharacterHeight);
}

void dressCharacter(World& world, SceneNode& body, CharacterLook look, glm::vec4 capsuleColour) {
    addCharacterShadow(body);
    auto model = gameModel(world, fileOf(look));
    if (!model) {
        body.addComponent<Primitive>(PrimitiveShape::Capsule, glm::vec3(0.8f, 1.8f, 0.8f), capsuleColour);
        return;
    }
    // Lowers the model by the centre's height, so its feet rather than its middle meet the ground.
    body.addComponent<ModelView>(model, glm::vec3(0.0f, -kEnemyCentreHeight, 0.0f));
    auto& animator = body.addComponent<Animator>();
    animator.rig = model->rig;
    // Raiders alone fight hand to hand; the other looks get the firearm clips.
    animate(animator, look == CharacterLook::Raider);
}

bool dressHeldWeapon(World& world, SceneNode& gun, std::string_view weaponName, glm::vec3 gunInEyes) {
    static constexpr std::pair<std::string_view, const char*> kArms[] = {
        {"Ak47", "arms_ak47"}, {"Pistol", "arms_pistol"}, {"M416", "arms_m416"},
        {"Mp5", "arms_mp5"},   {"Sniper", "arms_sniper"}, {"MachineGun", "arms_machine_gun"},
    };
    // The match is exact, including case: "Ak47" is found, "AK47" is not.
    const auto* arms = std::find_if(std::begin(kArms), std::end(kArms), [&](const auto& a) { return a.first == weaponName; });
    if (arms == std::end(kArms)) return false;
    const char* file = arms->second;
    auto model = gameModel(world, file);
    // Leaves before the gun is touched, which keeps the promise that false means nothing was
    // added.
    if (!model) return false;
    // The arms are modelled from the eyes.
    gun.addComponent<ModelView>(model, -gunInEyes);
    // An Animator already on the gun is reused, and its rig, states, motions and transitions are
    // replaced below.
    auto& a = gun.getComponent<Animator>() ? *gun.getComponent<Animator>() : gun.addComponent<Animator>();
    a.rig = model->rig;
    // Fire has no cross-fade, so the shot shows on the frame it starts.
    a.states = {{"Idle", kSettle, {}}, {"Fire", 0.0, {}}, {"Reload", kSettle, {}}};
    a.motions = {{"Idle", "Idle", true, "", "", 0.0f, 1.0f},
                 {"Fire", "Fire", false, "", "", 0.0f, 1.0f},
                 {"Reload", "Reload", false, "", "", 0.0f, 1.0f}};
    // Reload stands before Fire, so it wins when both triggers are set together.
    a.transitions = {{"", "Reload", "Reload", true},
                     {"", "Fire", "Fire", true},
                     {"Fire", "Idle", "", true},
                     {"Reload", "Idle", "", true}};
    return true;
}

bool dressProp(World& world, SceneNode& node, std::string_view modelName, float centreHeight) {
    auto model = gameModel(world, modelName);
    if (!model) return false;
    // With centreHeight 0.5 the model hangs 0.5 m below the node's origin, which puts its
    // underside on the ground.
    node.addComponent<ModelView>(model, glm::vec3(0.0f, -centreHeight, 0.0f));
    return true;
}

std::optional<glm::vec3> heldMuzzle(const SceneNode& gun) {
    const auto* view = gun.getComponent<ModelView>();
    if (!view || !view->model) return std::nullopt;
    const render::ModelPoint* point = view->model->findPoint("Muzzle");
    if (!point) return std::nullopt;
    // Column 3 of the matrix is the point's position. The view's offset moves it from eye space to
    // the gun's: a muzzle at z 0.8 on a gun at z 0.5 gives 0.3.
    return glm::vec3(render::pointInModel(*view->model, *point, {})[3]) + view->offset;
}

}  // namespace content
