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

#include <glm/vec4.hpp>

#include <memory>
#include <string_view>

namespace engine {
class SceneNode;
class World;
}  // namespace engine

namespace content {

// data/models/<name>.glb, read once per process; null when it cannot be.
std::shared_ptr<const engine::render::Model> gameModel(engine::World& world, std::string_view name);

enum class CharacterLook { Soldier, MarkedMan, Raider };

// Adds the look to a character whose node is at its capsule's centre,
// `capsuleColour` standing in when its model is missing.
void dressCharacter(engine::World& world, engine::SceneNode& body, CharacterLook look, glm::vec4 capsuleColour);

}  // namespace content
