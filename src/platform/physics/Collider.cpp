/*
 * Keeps a collider's place in the physics world in step with its component's life: enabling
 * registers it, while disabling or destroying it takes it out. The binding doubles as the sign of
 * membership, so setters and removal do nothing without one.
 */
#include "platform/physics/Collider.h"

#include "platform/core/World.h"
#include "platform/physics/Bindings.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::Collider(const Collider& other)
    : Component(other), layer(other.layer), isTrigger_(other.isTrigger_), center_(other.center_) {}

// Normally gone by now (onDisable); this covers a world torn down out of order.
Collider::~Collider() { leaveWorld(); }

void Collider::setTrigger(bool trigger) {
    isTrigger_ = trigger;
    settingsChanged();
}

void Collider::setCenter(const glm::vec3& localCentre) {
    center_ = localCentre;
    settingsChanged();
}

void Collider::settingsChanged() {
    if (binding_) binding_->world->colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return binding_ ? binding_->body : nullptr; }

void Collider::onEnable() { world().physics().addCollider(*this); }
void Collider::onDisable() { leaveWorld(); }
void Collider::onDestroy() { leaveWorld(); }

void Collider::leaveWorld() {
    // The binding knows its own world, so the destructor need not ask world() for it.
    if (binding_) binding_->world->removeCollider(*this);
}

}  // namespace engine
