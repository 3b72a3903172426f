#pragma once
// AimZoom: the player's view while the weapon in hand is aimed. The camera's
// field of view narrows by the weapon's zoom (KitWeapon::zoom), eased over a
// few frames; the gun in hand slides from the hip (its place as built) to
// the sights; a weapon zooming kScopeZoom times or more shows the scope
// overlay instead of the gun in hand. Put away or reloading, nothing is aimed.
// On the camera's node; the level builds it. Degrees, metres, seconds.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"
#include "platform/kits/KitWeaponManager.h"
#include "platform/render/Camera.h"

#include <glm/vec3.hpp>

class AimZoom : public engine::Copyable<AimZoom> {
public:
    static constexpr float kScopeZoom = 3.0f;
    static constexpr float kEasePerSecond = 14.0f;  // share of the way left, per second
    // The gun's way from the hip to the sights, in the eyes' space.
    static constexpr glm::vec3 kToSights{-0.16f, 0.05f, 0.04f};

    engine::Ref<engine::Camera> camera{"camera"};
    engine::Ref<engine::KitWeaponManager> weapons{"weapons"};
    engine::Ref<engine::SceneNode> scope;  // the overlay; none: no overlay

    // 0 at the hip, 1 on the sights.
    float aimed() const { return aimed_; }
    float baseFieldOfView() const { return baseFieldOfView_; }

    void start() override;
    void update() override;

private:
    void place(engine::KitWeapon* gun, float share, bool scoped);

    float baseFieldOfView_ = 60.0f;
    float aimed_ = 0.0f;
    float zoom_ = 1.0f;  // of the weapon last aimed
    engine::Ref<engine::KitWeapon> held_;
    glm::vec3 hip_{0.0f};
};
