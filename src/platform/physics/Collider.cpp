#include "platform/physics/Collider.h"

#include "platform/core/World.h"
#include "platform/physics/Bindings.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), center(other.center), layer(other.layer) {}

// Normally gone by now (onDisable); this covers a world torn down out of order.
Collider::~Collider() { leaveWorld(); }

Rigidbody* Collider::attachedRigidbody() const { return binding_ ? binding_->body : nullptr; }

void Collider::onEnable() { world().physics().addCollider(*this); }
void Collider::onDisable() { leaveWorld(); }
void Collider::onDestroy() { leaveWorld(); }

void Collider::leaveWorld() {
    if (binding_) binding_->world->removeCollider(*this);
}

}  // namespace engine
