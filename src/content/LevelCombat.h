#pragma once
// What makes a level a fight: the enemies' eyes and weapons.

#include "content/LevelTable.h"
#include "platform/core/SceneNode.h"
#include "platform/core/World.h"

namespace engine {
class KitNpc;
}

namespace content {

// Eyes ("Eyes", NPCVision) and a rifle ("Rifle", KitWeapon firing `projectile`); faces `lookAt`.
void armSoldier(engine::World& world, engine::KitNpc& soldier, engine::SceneNode& projectile,
                const glm::vec3& lookAt);
// Eyes only: the raider fights with its hands.
void giveRaiderEyes(engine::World& world, engine::SceneNode& raider);

}  // namespace content
