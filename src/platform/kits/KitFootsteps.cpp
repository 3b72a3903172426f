/*
 * Measures how far the node moved on the level plane each frame, feeds that to the step counter,
 * and sounds a step when the counter reports one. The surface is looked up by a downward ray only
 * for a step that gets that far, not every frame.
 */
#include "platform/kits/KitFootsteps.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Primitive.h"

#include <glm/geometric.hpp>

namespace engine {

namespace {
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
}  // namespace

void KitFootsteps::start() { last_ = node().position(); }

void KitFootsteps::update() {
    const glm::vec3 at = node().position();
    const glm::vec3 moved = at - last_;
    // Stored before the early returns below, so metres flown or teleported are not counted again
    // on the next frame.
    last_ = at;
    const auto seconds = static_cast<float>(world().deltaTime());
    const float metres = glm::length(glm::vec3(moved.x, 0.0f, moved.z));
    if (CharacterController* standing = body.get(); standing && !standing->isGrounded()) {
        counter_.reset();
        return;
    }
    if (metres > kTeleport) return;
    if (counter_.advance(metres, seconds) == 0) return;
    ++steps_;
    if (placed) {
        const AudioListener* ears = AudioListener::current.get();
        // Out of earshot the step still counts in steps_, but no ray is cast and surface_ keeps
        // its earlier value.
        if (ears && glm::distance(ears->node().position(), at) >= kStepReach.silent) return;
        surface_ = surfaceUnder();
        playSoundAt(world(), stepClip(surface_), at, Priority::DistantSteps, kStepReach);
        return;
    }
    surface_ = surfaceUnder();
    if (AudioOutput* out = world().audio(); out && !world().audioPaused())
        out->start({.clip = stepClip(surface_), .volume = kPlayerVolume, .priority = Priority::Steps});
}

// The colour of what the ray straight down meets first (besides this body).
Surface KitFootsteps::surfaceUnder() const {
    // The body's own colliders and triggers are passed over. The first other collider decides:
    // without a Primitive it is concrete, and nothing further down is considered.
    for (const RaycastHit& hit : world().physics().raycastAll(node().position(), kDown, kGroundProbe)) {
        const SceneNode& struck = hit.collider->node();
        if (&struck == &node() || struck.isDescendantOf(node()) || hit.collider->isTrigger()) continue;
        if (const auto* look = struck.getComponent<Primitive>()) return surfaceOfColour(glm::vec3(look->color));
        return Surface::Concrete;
    }
    return Surface::Concrete;
}

}  // namespace engine
