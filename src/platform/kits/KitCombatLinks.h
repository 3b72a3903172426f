#pragma once
// What the kit sees of the game's combat components. The game's classes
// derive from these, so the kit reaches them without knowing the game:
//   KitProjectile  the projectile on each pooled node (the weapon writes its fields)
//   KitRecoil      the view rig's recoil (weapons kick it once per shot)
//   KitVision      an enemy's eyes (enemies read its two outputs)

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

namespace engine {

class KitWeapon;

class KitProjectile : public Component {
public:
    float initialVelocity = 360.0f;  // newtons of launch force, along the node's forward
    float airResistance = 0.1f;      // kept for the kit's own use; the flight reads drag
    Ref<KitWeapon> weapon{"weapon"};  // receives the hits
    glm::vec3 tracerFrom{0.0f};  // world metres: where the tracer's next piece starts (the muzzle at launch)
};

class KitRecoil : public Component {
public:
    // Euler angles in degrees (the engine's convention), once per shot.
    virtual void AddRecoil(const glm::vec3& recoil) = 0;
};

class KitVision : public Component {
public:
    bool isPlayerVisible = false;
    glm::vec3 lastPlayerPosition{0.0f};  // world, metres
};

}  // namespace engine
