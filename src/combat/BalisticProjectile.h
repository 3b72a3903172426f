#pragma once
// BalisticProjectile: a pooled shot of a kit weapon, moved by its rigid body.
//
//   activation (onEnable)    launch: the force forward × initialVelocity,
//                            once, in the plain force mode (it acts for the
//                            next physics step); lastPosition = here
//   every frame (update)     time += scaled delta; line-cast from
//                            lastPosition to here; a tracer piece from
//                            tracerFrom to here (or the hit) in the scene's
//                            effects; a hit goes to the weapon's
//                            ApplyHit and switches the node off; then
//                            lastPosition = here; off when time > livingTime
//   deactivation (onDisable) time = 0, velocity zero, node at the world origin
// The node needs a Rigidbody; `weapon` is set by the weapon's pool.

#include "platform/kits/KitCombatLinks.h"

#include <glm/vec3.hpp>

class BalisticProjectile : public engine::Copyable<BalisticProjectile, engine::KitProjectile> {
public:
    float time = 0.0f;  // scaled seconds since the last activation
    glm::vec3 lastPosition{0.0f};

    float livingTime() const { return livingTime_; }

    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    float livingTime_ = 1.0f;  // seconds; fixed at creation
};
