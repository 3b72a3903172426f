/*
 * Adds kicks to a node's local rotation and eases them off.
 */
#include "combat/Recoil.h"

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/math/Rotation.h"

using namespace engine;

void Recoil::AddRecoil(const glm::vec3& recoil) {
    node().setLocalRotation(node().localRotation() * eulerDegrees(recoil));
}

void Recoil::update() {
    // At speed 2, a 0.02 s frame gives 0.04, so 4% of the remaining turn goes.
    const float t = static_cast<float>(world().deltaTime()) * recoilReleaseSpeed;
    const glm::quat rest = eulerDegrees(glm::vec3(0.0f));
    node().setLocalRotation(slerpClamped(node().localRotation(), rest, t));
}
