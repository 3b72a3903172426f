#pragma once
// The player: body, eyes, the view rig's recoil and hand IK, the weapons of
// the first kit (every number from the weapon table) with their projectile template, the weapon manager, the
// inventory with the rounds the player starts with, the input settings and
// the bridge from the on-screen buttons.

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"

#include <vector>

class MobileInputRig;
class SoundManager;
class AimZoom;

namespace engine {
class Camera;
class CharacterController;
class KitFirstPersonController;
class KitInventory;
class KitPlayer;
class KitWeapon;
class KitWeaponManager;
}  // namespace engine

namespace content {

struct PlayerRig {
    engine::SceneNode* player = nullptr;
    engine::KitPlayer* kit = nullptr;
    engine::CharacterController* body = nullptr;
    engine::KitFirstPersonController* controller = nullptr;
    engine::SceneNode* eyes = nullptr;  // "Player/MainCamera"
    engine::Camera* camera = nullptr;
    std::vector<engine::KitWeapon*> shopGuns;  // the sold weapons in shop order: Pistol, M416, Mp5, Sniper
    engine::KitWeapon* grenade = nullptr;
    engine::KitWeaponManager* weapons = nullptr;
    engine::KitInventory* inventory = nullptr;
    MobileInputRig* rig = nullptr;
    engine::SceneNode* projectile = nullptr;  // the shots' template, inactive
    SoundManager* sounds = nullptr;           // pickups and clicks
    AimZoom* zoom = nullptr;                  // on the eyes: the aimed view
};

PlayerRig buildPlayerRig(engine::World& world);

// The template every weapon's pool copies: a small body under gravity, a tracer.
engine::SceneNode& buildProjectileTemplate(engine::World& world, const char* name);

}  // namespace content
