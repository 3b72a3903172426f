#pragma once
// What makes a level a fight: the enemies' eyes and weapons, and the things
// lying about (a weapon, ammunition, a medkit, targets that hits knock loose,
// a barrel that breaks).

#include "content/LevelTable.h"
#include "platform/core/SceneNode.h"
#include "platform/core/World.h"

class SoundManager;

namespace engine {
class KitNpc;
}

namespace content {

// Eyes ("Eyes", NPCVision) and a rifle ("Rifle", KitWeapon firing `projectile`); faces `lookAt`.
void armSoldier(engine::World& world, engine::KitNpc& soldier, engine::SceneNode& projectile,
                const glm::vec3& lookAt);
// Eyes only: the raider fights with its hands.
void giveRaiderEyes(engine::World& world, engine::SceneNode& raider);
// Under "Pickups" and "Props" of the level root, near the player's start;
// taking an item sounds through `sounds`.
void placeLevelProps(engine::World& world, engine::SceneNode& root, const glm::vec3& start, SoundManager& sounds);

}  // namespace content
