#pragma once
// Recoil: on a node of the view rig whose rest pose is the identity local
// rotation. Each shot (KitWeapon, through AddRecoil) turns the node by the
// weapon's Euler kick about its own, already kicked axes; every frame the
// rotation eases back towards rest by the fraction deltaTime ×
// recoilReleaseSpeed (clamped to 0..1) of what is left.

#include "platform/kits/KitCombatLinks.h"

class Recoil : public engine::Copyable<Recoil, engine::KitRecoil> {
public:
    float recoilReleaseSpeed = 2.0f;  // fraction of the deflection per second

    void AddRecoil(const glm::vec3& recoil) override;
    void update() override;
};
