/*
 * Turns the shared look and stick input into the body's yaw, the eyes' pitch and one
 * CharacterController move per frame. The look is applied before the walking direction is read, so
 * a turn already steers the same frame's step. The fall speed carries over between frames: Jump
 * sets it, gravity adds to it and a landing clears it.
 */
#include "platform/kits/KitFirstPersonController.h"

#include "platform/core/World.h"
#include "platform/kits/KitInput.h"
#include "platform/kits/KitPlayer.h"
#include "platform/physics/CharacterController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
}  // namespace

void KitFirstPersonController::start() { player_ = node().getComponent<KitPlayer>(); }

void KitFirstPersonController::turnView(float yawDegrees, float pitchDegrees) {
    SceneNode& b = node();
    // A positive angle about +Y turns left, hence the minus. Multiplying on the left turns about
    // the world's up, not the body's own.
    b.setRotation(glm::angleAxis(glm::radians(-yawDegrees), kUp) * b.rotation());
    pitch_ = std::clamp(pitch_ + pitchDegrees, -maxPitch, maxPitch);
    eyes->setLocalRotation(glm::angleAxis(glm::radians(pitch_), glm::vec3(1.0f, 0.0f, 0.0f)));
}

void KitFirstPersonController::Jump() {
    // Negative because fallSpeed_ counts downward. Before the first move grounded_ has never been
    // set, so !moved_ lets that jump through.
    if (grounded_ || !moved_) fallSpeed_ = -jumpSpeed;
}

void KitFirstPersonController::update() {
    if (world().timeScale() <= 0.0 || (player_ && player_->isDead())) return;
    const float seconds = static_cast<float>(world().deltaTime());
    const glm::vec2 look = KitInputSettings::touchPanelLook * degreesPerPixel();
    if (look != glm::vec2(0.0f)) turnView(look.x, look.y);

    glm::vec3 ahead = node().forward();
    ahead.y = 0.0f;
    ahead = glm::length(ahead) > 0.0f ? glm::normalize(ahead) : glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 right = glm::cross(ahead, kUp);
    glm::vec2 stick = KitInputSettings::joystickInputVector;
    // A diagonal (1, 1) would walk 1.41 times too fast; shorter pushes keep their length and walk
    // slower.
    if (glm::length(stick) > 1.0f) stick = glm::normalize(stick);
    // The body stays where the level put it until the player first moves.
    moved_ = moved_ || stick != glm::vec2(0.0f) || fallSpeed_ != 0.0f;
    if (!moved_) return;
    const float speed = crouching_ ? crouchSpeed : running_ ? runSpeed : walkSpeed;
    glm::vec3 step = (right * stick.x + ahead * stick.y) * speed * seconds;
    // Gravity always pulls a little, so standing still still finds the ground.
    fallSpeed_ += gravity * seconds;
    step.y -= fallSpeed_ * seconds;
    grounded_ = body->move(step).below;
    if (grounded_) fallSpeed_ = 0.0f;
}

}  // namespace engine
