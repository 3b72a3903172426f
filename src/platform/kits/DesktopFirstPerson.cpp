#include "platform/kits/DesktopFirstPerson.h"

#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/kits/KitPlayer.h"
#include "platform/kits/KitWeaponBehavior.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Button.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>

namespace engine {

namespace {
constexpr std::array<KeyCode, 4> kWeaponKeys = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
}  // namespace

void DesktopFirstPerson::onPointerDown(const PointerEvent& e) {
    if (e.pointerId != 0) return;
    firing_ = true;
    tapped_ = true;  // a press and release within one frame still fires once
    world().device().setCursorLocked(true);
}

void DesktopFirstPerson::onPointerUp(const PointerEvent& e) {
    if (e.pointerId == 0) firing_ = false;
}

void DesktopFirstPerson::onDisable() {
    firing_ = false;
    releaseCursor();
}

void DesktopFirstPerson::releaseCursor() { world().device().setCursorLocked(false); }

void DesktopFirstPerson::turn(glm::vec2 motion) {
    if (motion == glm::vec2(0.0f)) return;
    SceneNode& b = body->node();
    b.setRotation(glm::angleAxis(glm::radians(-motion.x * kDegreesPerPixel), kUp) * b.rotation());
    pitch_ = std::clamp(pitch_ + motion.y * kDegreesPerPixel, -kMaxPitch, kMaxPitch);
    eyes->setLocalRotation(glm::angleAxis(glm::radians(pitch_), glm::vec3(1.0f, 0.0f, 0.0f)));
}

void DesktopFirstPerson::walk(float seconds) {
    const Input& in = world().input();
    const float ahead = (in.keyHeld(KeyCode::W) ? 1.0f : 0.0f) - (in.keyHeld(KeyCode::S) ? 1.0f : 0.0f);
    const float aside = (in.keyHeld(KeyCode::D) ? 1.0f : 0.0f) - (in.keyHeld(KeyCode::A) ? 1.0f : 0.0f);
    glm::vec3 forward = body->node().forward();
    forward.y = 0.0f;
    forward = glm::length(forward) > 0.0f ? glm::normalize(forward) : glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 right = glm::cross(forward, kUp);
    glm::vec3 step = forward * ahead + right * aside;
    if (glm::length(step) > 0.0f) step = glm::normalize(step) * kWalkSpeed * seconds;
    // Gravity always pulls a little, so standing still still finds the ground.
    fallSpeed_ += kGravity * seconds;
    step.y -= fallSpeed_ * seconds;
    if (body->move(step).below) fallSpeed_ = 0.0f;
}

void DesktopFirstPerson::update() {
    const Input& in = world().input();
    if (in.keyDown(KeyCode::Escape)) {
        releaseCursor();
        pauseButton->click();
    }
    if (!pauseButton->canBeClicked()) {
        // The play HUD is gone (paused, over, complete): hands off.
        firing_ = false;
        tapped_ = false;
        releaseCursor();
        return;
    }
    if (world().timeScale() <= 0.0 || player->isDead()) return;

    for (std::size_t i = 0; i < weapons.size() && i < kWeaponKeys.size(); ++i)
        if (in.keyDown(kWeaponKeys[i]) && weapons[i]->haveWeapon) selected_ = static_cast<int>(i);
    if (!weapons.empty() && !weapons[static_cast<std::size_t>(selected_)]->haveWeapon) {
        // The selection follows what is owned: the first weapon the player has.
        for (std::size_t i = 0; i < weapons.size(); ++i)
            if (weapons[i]->haveWeapon) {
                selected_ = static_cast<int>(i);
                break;
            }
    }
    if (in.keyDown(KeyCode::G)) grenade->throwGrenade();
    if (in.keyDown(KeyCode::H)) player->useHealthKit();

    turn(in.lookDelta());
    walk(static_cast<float>(world().deltaTime()));

    if ((firing_ || tapped_) && !weapons.empty()) weapons[static_cast<std::size_t>(selected_)]->fire();
    tapped_ = false;
}

}  // namespace engine
