/*
 * Turns an enemy's bare node into one that can see and, for a soldier, shoot. Eyes, muzzle and
 * rifle become children of the body, so they move with it, and the finished weapon is then handed
 * to the KitNpc with its hit chances. Raiders and soldiers share one helper for the eyes, so
 * buildTutorial finds both kinds of eyes under the same child name.
 */
#include "content/LevelCombat.h"

#include "combat/NPCVision.h"
#include "content/levels/LevelData.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitWeapon.h"
#include "platform/render/MuzzleFlash.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

using namespace engine;

namespace content {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kSoldierShotForce = 300.0f;  // newtons: 120 m/s
// Bigger than the player's own: it is seen from metres off.
constexpr float kSoldierFlashSize = 0.4f;

SceneNode& eyes(World& world, SceneNode& body) {
    SceneNode& e = world.createNode(std::string(kEyesNode), &body);
    e.setLocalPosition({0.0f, kEnemyEyeHeight, 0.0f});
    e.addComponent<NPCVision>();
    return e;
}

}  // namespace

void armSoldier(World& world, KitNpc& soldier, SceneNode& projectile, const glm::vec3& lookAt,
                const WeaponSpec& carried) {
    const EnemyFireSpec& fire = carried.enemy.value();  // the table holds it for every weapon enemies carry
    SceneNode& body = soldier.node();
    // The height difference is dropped so that the body turns about the vertical and never tilts.
    // When lookAt lies straight above or below the body nothing is left to normalize, and the
    // rotation stays as it was.
    glm::vec3 facing = lookAt - body.position();
    facing.y = 0.0f;
    if (glm::length(facing) > 0.0f) body.setRotation(glm::quatLookAt(glm::normalize(facing), kUp));
    eyes(world, body);
    SceneNode& muzzle = world.createNode("Muzzle", &body);
    // Minus Z is forward here, the axis quatLookAt points at lookAt, so shots start half a metre
    // ahead of the body and 0.2 below its eyes.
    muzzle.setLocalPosition({0.25f, kEnemyEyeHeight - 0.2f, -0.5f});
    muzzle.addComponent<MuzzleFlash>().size = kSoldierFlashSize;
    SceneNode& rifle = world.createNode("Rifle", &body);
    auto& w = rifle.addComponent<KitWeapon>();
    w.weaponName = "Enemy" + carried.name;
    w.playerWeapon = false;
    w.unlimitedAmmo = true;
    w.haveWeapon = true;
    w.damage = fire.damage;
    w.fireInterval = fire.shotInterval;
    w.bulletVelocity = kSoldierShotForce;
    w.spread = 0.3f;
    w.poolSize = 4;
    w.aim = muzzle;
    w.projectile = projectile;
    rifle.addComponent<AudioSource>(carried.sound, 0.4f);
    soldier.weapon = w;
    soldier.hitChanceNear = fire.hitChanceNear;
    soldier.hitChanceFar = fire.hitChanceFar;
}

void giveRaiderEyes(World& world, SceneNode& raider) { eyes(world, raider); }

}  // namespace content
