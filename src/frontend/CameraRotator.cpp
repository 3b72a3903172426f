/*
 * Spins a node at a steady rate until a touch axis moves, then sets its angle from the accumulated
 * drag. The choice is made anew each frame, so the spin resumes as soon as the axis reads zero.
 */
#include "frontend/CameraRotator.h"

#include "platform/core/World.h"
#include "platform/kits/TouchAxisInput.h"

#include <glm/gtc/quaternion.hpp>

using namespace engine;

const engine::Linkable<CameraRotator> CameraRotator::links{
    {engine::field("speedRotator", &CameraRotator::speedRotator),
     engine::field("speedTouch", &CameraRotator::speedTouch)},
    {}};

void CameraRotator::update() {
    const float axis = TouchAxisInput::GetAxis(world().input(), "Mouse X");
    const float dt = static_cast<float>(world().deltaTime());
    if (axis > 0.0f || axis < 0.0f) {
        // The drag term is not scaled by frame time: with no x tilt, yaw 10 and an axis of 3 at
        // speed 2 give 16, applied below as -16 degrees.
        yaw += node().rotation().x * dt + axis * speedTouch;
        node().setRotation(glm::quat(glm::radians(glm::vec3(0.0f, -yaw, 0.0f))));
    } else {
        node().rotateLocal({0.0f, 1.0f, 0.0f}, speedRotator * dt);
    }
}
