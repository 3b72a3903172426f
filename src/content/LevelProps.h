#pragma once
// The props a level's pieces are drawn as, and what their walls show:
// crates, barrels, sandbags, concrete blocks and barricades repeated to fill
// their box, a truck's cab and bed and a fan stretched over theirs, windows,
// doors and a roof edge on buildings and houses. All of it only draws: the
// piece's collider, and so the navigation, stay the box of the file.
//
// Called by the level builder once per piece, on the piece's node (its
// origin at the box's centre, turned as the file says).

#include "content/levels/LevelData.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace engine {
class SceneNode;
class World;
}  // namespace engine

namespace content {

// The file's name under data/models of what the piece is drawn as; empty
// for a piece drawn as its box.
std::string_view pieceModelName(const Piece& piece);

// Puts the piece's model on `node`, in children named "Prop<n>", each inside
// the box. False, with nothing added, for a piece without one or a model that
// does not load: the caller draws the box.
bool dressPiece(engine::World& world, engine::SceneNode& node, const Piece& piece);

// Windows on the piece's street sides, a door on a building's front, the
// frame round a house's door gap, a band round a roof: children of `node`
// named "Window<n>", "Door", "DoorFrame", "RoofEdge". Drawn only; a model
// that does not load leaves its place bare.
void addFacade(engine::World& world, engine::SceneNode& node, const Piece& piece);

}  // namespace content
