#pragma once
// The look of the level's characters: each is its model from data/models
// with an Animator whose states pick the model's clips.
//
// The animator's parameters, set by the kits: "Speed" (float, metres per
// second along the ground: walk blends into run), "Moving" and "Alarmed"
// (bools: stand, move, aim), "Fire", "Strike" and "Hit" (triggers: one clip,
// then back), "Dead" (bool: the death clip once, then lying still).
//
// A model that does not load is reported once in the log; the character
// is then drawn as the coloured capsule it stands for.

#include "platform/render/Model.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace engine {
class SceneNode;
class World;
}  // namespace engine

namespace content {

// data/models/<name>.glb, read once per process and data directory; null,
// with an error logged, when it cannot be.
std::shared_ptr<const engine::render::Model> gameModel(engine::World& world, std::string_view name);

// The names of every model the game ships under data/models.
std::span<const std::string_view> gameModelNames();

// The companion is a soldier of ours: the soldier's clips and parameters.
enum class CharacterLook { Soldier, MarkedMan, Raider, Companion };

// Adds the look to a character whose node is at its capsule's centre,
// `capsuleColour` standing in when its model is missing.
void dressCharacter(engine::World& world, engine::SceneNode& body, CharacterLook look, glm::vec4 capsuleColour);

// The soft patch under a character whose node is at its capsule's centre.
void addCharacterShadow(engine::SceneNode& body);

// The player's forearms holding the weapon named, for the firearms of the
// weapon table (Ak47, MachineGun, Pistol, M416, Mp5, Sniper), on the weapon's node `gun`, which sits at `gunInEyes`
// in the eyes' space. Its animator plays the weapon's "Fire" and "Reload"
// triggers. False, with nothing added, for the others or a model that does
// not load.
bool dressHeldWeapon(engine::World& world, engine::SceneNode& gun, std::string_view weaponName, glm::vec3 gunInEyes);

// A still prop (data/models/<name>.glb: car, bomb, health_kit, ammo_box,
// grenade, machine_gun) on `node`, whose origin sits `centreHeight` metres above the
// model's underside. False, with nothing added, when the model does not load:
// the caller draws its box instead.
bool dressProp(engine::World& world, engine::SceneNode& node, std::string_view modelName, float centreHeight);

// Where the dressed weapon's model has its "Muzzle" point, in the gun node's
// space (metres), in the bind pose; none for a gun without a model or point.
std::optional<glm::vec3> heldMuzzle(const engine::SceneNode& gun);

}  // namespace content
