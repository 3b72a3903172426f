/*
 * Bridges the component's API to its Bullet body, with binding_ deciding which side holds the
 * state. While bound, velocities are read from and written to the Bullet body; unbound, they rest
 * in velocity_ and angularVelocity_. Forces only pile up in pendingForce_ here, whereas impulses
 * go straight through setVelocity.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/World.h"
#include "platform/physics/Bindings.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

Rigidbody::Rigidbody() = default;

// Goes through the getters, so copying a simulated body takes its current Bullet velocity rather
// than the stored one. Pending forces and the binding are not copied.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Copyable<Rigidbody>(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      freezeRotation(other.freezeRotation),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

Rigidbody::~Rigidbody() { leaveWorld(); }

glm::vec3 Rigidbody::velocity() const {
    return binding_ ? bt::toGlm(binding_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const glm::vec3& metresPerSecond) {
    if (!binding_) {
        velocity_ = metresPerSecond;
    } else if (!isKinematic) {
        binding_->body->activate(true);  // a sleeping body drops a velocity set without waking
        binding_->body->setLinearVelocity(bt::toBt(metresPerSecond));
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return binding_ ? bt::toGlm(binding_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& radiansPerSecond) {
    if (!binding_) {
        angularVelocity_ = radiansPerSecond;
    } else if (!isKinematic) {
        binding_->body->activate(true);
        binding_->body->setAngularVelocity(bt::toBt(radiansPerSecond));
    }
}

void Rigidbody::addForce(const glm::vec3& amount, ForceMode mode) {
    if (isKinematic) return;
    // The floor keeps the impulse division finite when mass is set to zero.
    const float kg = std::max(mass, kMinMass);
    switch (mode) {
        case ForceMode::Force: pendingForce_ += amount; break;
        case ForceMode::Acceleration: pendingForce_ += amount * kg; break;
        // An impulse of 10 on a 2 kg body adds 5 m/s at once, and setVelocity also wakes the body.
        case ForceMode::Impulse: setVelocity(velocity() + amount / kg); break;
        case ForceMode::VelocityChange: setVelocity(velocity() + amount); break;
    }
}

bool Rigidbody::isSleeping() const {
    return binding_ && !isKinematic && binding_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
    if (binding_) binding_->body->activate(true);
}

void Rigidbody::onEnable() { world().physics().addBody(*this); }
void Rigidbody::onDisable() { leaveWorld(); }
void Rigidbody::onDestroy() { leaveWorld(); }

// Reached from disable, destroy and the destructor alike; the binding_ check makes it do nothing
// for a body in no world.
void Rigidbody::leaveWorld() {
    if (binding_) binding_->world->removeBody(*this);
}

}  // namespace engine
