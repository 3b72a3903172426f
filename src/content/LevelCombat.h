#pragma once
// What makes a level a fight: the enemies' eyes and weapons.

#include "content/LevelTable.h"
#include "content/weapons/WeaponTable.h"
#include "platform/core/SceneNode.h"
#include "platform/core/World.h"

#include <string_view>

namespace engine {
class KitNpc;
}

namespace content {

// The node of an enemy's NPCVision: while it is inactive the enemy sees nothing.
inline constexpr std::string_view kEyesNode = "Eyes";

// Eyes ("Eyes", NPCVision) and a rifle ("Rifle", KitWeapon firing `projectile`) that fires
// as the table's enemy numbers for `carried` say; faces `lookAt`.
void armSoldier(engine::World& world, engine::KitNpc& soldier, engine::SceneNode& projectile,
                const glm::vec3& lookAt, const WeaponSpec& carried);
// Eyes only: the raider fights with its hands.
void giveRaiderEyes(engine::World& world, engine::SceneNode& raider);

}  // namespace content
