/*
 * Eases one share, aimed_, from hip to sights each frame and derives the field of view, the gun's
 * place and the scope overlay from it. start() must read the camera's field of view before
 * update() begins to overwrite it.
 */
#include "combat/AimZoom.h"

#include "platform/core/World.h"
#include "platform/kits/KitWeapon.h"
#include "platform/render/ModelView.h"
#include "platform/render/Primitive.h"

#include <algorithm>
#include <cmath>

using namespace engine;

void AimZoom::start() { baseFieldOfView_ = camera->fieldOfView; }

void AimZoom::update() {
    KitWeapon* gun = weapons->activeWeapon();
    // The old gun is placed before hip_ is overwritten, because place() works from hip_.
    if (gun != held_.get()) {
        // The last one goes back to its hip, shown, as it is put away.
        if (KitWeapon* last = held_.get()) place(last, 0.0f, false);
        held_ = gun ? Ref<KitWeapon>(*gun) : Ref<KitWeapon>();
        if (gun) hip_ = gun->node().localPosition();
        aimed_ = 0.0f;
    }
    const bool aiming = gun && gun->isAiming && !gun->isReloading() && !gun->isGrenade;
    if (aiming) zoom_ = std::max(gun->zoom, 1.0f);
    // The exponential makes the easing independent of frame rate; at 60 frames a second it covers
    // about 21% of the way left per frame.
    const float step = 1.0f - std::exp(-kEasePerSecond * static_cast<float>(world().deltaTime()));
    aimed_ += ((aiming ? 1.0f : 0.0f) - aimed_) * step;
    if (!aiming && aimed_ < 1e-3f) aimed_ = 0.0f;
    // Field of view by the tangent, so the zoom is a true magnification.
    const float magnify = 1.0f + (zoom_ - 1.0f) * aimed_;
    // A base of 60 degrees with zoom 4, fully aimed, gives about 16.4 degrees.
    const float half = std::atan(std::tan(glm::radians(baseFieldOfView_) * 0.5f) / magnify);
    camera->fieldOfView = glm::degrees(2.0f * half);
    const bool scoped = aiming && zoom_ >= kScopeZoom && aimed_ > 0.5f;
    if (scope) scope->setActive(scoped);
    if (gun) place(gun, aimed_, scoped);
}

void AimZoom::place(KitWeapon* gun, float share, bool scoped) {
    SceneNode& n = gun->node();
    n.setLocalPosition(hip_ + kToSights * share);
    if (auto* model = n.getComponent<ModelView>()) model->setEnabled(!scoped);
    if (auto* shape = n.getComponent<Primitive>()) shape->setEnabled(!scoped);
}
