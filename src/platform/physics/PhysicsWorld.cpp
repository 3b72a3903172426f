#include "platform/physics/PhysicsWorld.h"

#include "platform/core/SceneNode.h"
#include "platform/physics/Bindings.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

namespace {

// Slow bodies still settle, but a crate sliding at walking pace does not freeze.
constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s

template <class T>
void insertByCreation(std::vector<T*>& list, T& item) {
    auto at = std::lower_bound(list.begin(), list.end(), &item, [](const T* a, const T* b) {
        return a->creationIndex() < b->creationIndex();
    });
    list.insert(at, &item);
}

bool nearlyEqual(const btTransform& a, const btTransform& b) {
    constexpr float kTolerance = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kTolerance * kTolerance) return false;
    for (int r = 0; r < 3; ++r)
        if ((a.getBasis()[r] - b.getBasis()[r]).length2() > kTolerance * kTolerance) return false;
    return true;
}

bool sameScale(const glm::vec3& a, const glm::vec3& b) {
    // Parents that turn leave rounding noise in the derived scale.
    const glm::vec3 diff = glm::abs(a - b);
    const glm::vec3 size = glm::max(glm::abs(a), glm::abs(b));
    return diff.x <= 1e-4f * size.x && diff.y <= 1e-4f * size.y && diff.z <= 1e-4f * size.z;
}

int childIndexOf(const btCompoundShape& compound, const btCollisionShape* shape) {
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (compound.getChildShape(i) == shape) return i;
    return -1;
}

btTransform poseInBody(const Collider& collider, const Rigidbody& body, const NodePlacement& at) {
    const SceneNode& bodyNode = body.node();
    // The common case, exactly: no round trip through the world pose.
    if (&bodyNode == &collider.node())
        return btTransform(btQuaternion::getIdentity(), bt::toBt(collider.center * at.scale));
    return bt::toBt(bodyNode.position(), bodyNode.rotation()).inverse() * at.shapePose;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<Bullet>()) {
    bt_->world.setGravity(bt::toBt(gravity_));
    // Objects moved by hand get their bounds refreshed as they move; the step need only do active bodies.
    bt_->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // The World may go after us: leave every component as if it had been disabled.
    while (!colliders_.empty()) removeCollider(*colliders_.back());
    while (!bodies_.empty()) removeBody(*bodies_.back());
}

void PhysicsWorld::setGravity(const glm::vec3& metresPerSecondSquared) {
    gravity_ = metresPerSecondSquared;
    bt_->world.setGravity(bt::toBt(gravity_));  // bodies that opted out keep zero
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::addCollider(Collider& collider) {
    if (collider.binding_) return;
    collider.binding_ = std::make_unique<ColliderBinding>(*this);
    collider.binding_->listIndex = colliders_.size();
    colliders_.push_back(&collider);
    settleNeeded_ = true;
}

void PhysicsWorld::removeCollider(Collider& collider) {
    if (!collider.binding_) return;
    unplaceCollider(collider);
    // Swap-remove: tearing down a level of colliders costs constant time each.
    Collider* moved = colliders_.back();
    colliders_[collider.binding_->listIndex] = moved;
    moved->binding_->listIndex = collider.binding_->listIndex;
    colliders_.pop_back();
    forgetOverlaps(collider);
    collider.binding_.reset();
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.binding_) return;
    auto binding = std::make_unique<BodyBinding>(*this);
    binding->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, binding->compound.get());
    binding->body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *binding->body;
    body.setUserPointer(&rb);
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);
    binding->nodePosition = rb.node().position();
    binding->nodeRotation = rb.node().rotation();
    const btTransform pose = bt::toBt(binding->nodePosition, binding->nodeRotation);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setLinearVelocity(bt::toBt(rb.velocity_));
    body.setAngularVelocity(bt::toBt(rb.angularVelocity_));
    rb.velocity_ = glm::vec3(0.0f);
    rb.angularVelocity_ = glm::vec3(0.0f);
    rb.binding_ = std::move(binding);
    insertByCreation(bodies_, rb);
    settleNeeded_ = true;  // colliders below may now belong to it
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    if (!rb.binding_) return;
    for (Collider* c : colliders_) {
        if (c->binding_->body != &rb) continue;
        unplaceCollider(*c);
        c->binding_->body = nullptr;
    }
    if (rb.binding_->inWorld) bt_->world.removeRigidBody(rb.binding_->body.get());
    std::erase(bodies_, &rb);
    rb.binding_.reset();
    rb.pendingForce_ = glm::vec3(0.0f);
    settleNeeded_ = true;  // its colliders need a new home
}

// ---------------------------------------------------------------- placing colliders

void PhysicsWorld::settleBodies() {
    settleNeeded_ = false;
    for (Collider* c : colliders_) {
        Rigidbody* owner = nullptr;
        for (SceneNode* n = &c->node(); n && !owner; n = n->parent())
            for (Rigidbody* rb : n->getComponents<Rigidbody>())
                if (rb->binding_ && rb->binding_->world == this) {
                    owner = rb;
                    break;
                }
        ColliderBinding& b = *c->binding_;
        if (b.placement != Placement::None && b.body == owner) continue;
        unplaceCollider(*c);
        b.body = owner;
        placeCollider(*c);
    }
}

void PhysicsWorld::placeCollider(Collider& collider) {
    ColliderBinding& b = *collider.binding_;
    const NodePlacement at = placementOf(collider);
    b.builtShape = collider.shape();
    b.builtDimensions = collider.dimensions();
    b.builtScale = at.scale;
    b.builtTrigger = collider.isTrigger;
    b.builtCenter = collider.center;
    recordChain(collider.node(), b.chain);
    b.shape = makeShape(b.builtShape, b.builtDimensions, at.scale);
    b.shape->setUserPointer(&collider);

    if (b.body && !collider.isTrigger) {
        b.pose = poseInBody(collider, *b.body, at);
        BodyBinding& body = *b.body->binding_;
        body.compound->addChildShape(b.pose, b.shape.get());
        body.needsRebuild = true;
        b.placement = Placement::InBody;
        return;
    }

    if (!b.object) b.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *b.object;
    b.pose = at.shapePose;
    object.setCollisionShape(b.shape.get());
    object.setUserPointer(&collider);
    object.setWorldTransform(b.pose);
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (collider.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Asleep, so the step does not refresh its bounds; we do when it moves.
    object.forceActivationState(ISLAND_SLEEPING);
    if (collider.isTrigger) {
        bt_->world.addCollisionObject(&object, groups::kTrigger, 0);
    } else {
        bt_->world.addCollisionObject(&object, groups::kStatic, btBroadphaseProxy::AllFilter ^ groups::kStatic);
    }
    b.placement = Placement::OwnObject;
}

void PhysicsWorld::unplaceCollider(Collider& collider) {
    ColliderBinding& b = *collider.binding_;
    if (b.placement == Placement::InBody) {
        BodyBinding& body = *b.body->binding_;
        body.compound->removeChildShape(b.shape.get());
        body.needsRebuild = true;
    } else if (b.placement == Placement::OwnObject) {
        bt_->world.removeCollisionObject(b.object.get());
    }
    b.placement = Placement::None;
    b.shape.reset();
}

// ---------------------------------------------------------------- node -> Bullet

void PhysicsWorld::syncFromNodes() {
    if (settleNeeded_) settleBodies();
    for (Collider* c : colliders_) syncCollider(*c);
    if (settleNeeded_) settleBodies();  // a collider moved to another parent
    for (Rigidbody* rb : bodies_) syncBody(*rb);
}

void PhysicsWorld::syncCollider(Collider& collider) {
    ColliderBinding& b = *collider.binding_;
    const bool sameFields = collider.shape() == b.builtShape && collider.dimensions() == b.builtDimensions &&
                            collider.isTrigger == b.builtTrigger;
    const ChainChange change = compareChain(collider.node(), b.chain);
    if (change == ChainChange::Reparented) settleNeeded_ = true;  // it may have joined or left a body
    if (sameFields && change == ChainChange::None && collider.center == b.builtCenter) return;

    const NodePlacement at = placementOf(collider);
    if (!sameFields || !sameScale(at.scale, b.builtScale)) {
        unplaceCollider(collider);
        placeCollider(collider);
        return;
    }
    b.builtCenter = collider.center;
    recordChain(collider.node(), b.chain);
    if (b.placement == Placement::InBody) {
        const btTransform local = poseInBody(collider, *b.body, at);
        if (nearlyEqual(local, b.pose)) return;
        b.pose = local;
        BodyBinding& body = *b.body->binding_;
        body.compound->updateChildTransform(childIndexOf(*body.compound, b.shape.get()), local);
        body.boundsStale = true;
    } else if (b.placement == Placement::OwnObject) {
        if (at.shapePose == b.pose) return;
        b.pose = at.shapePose;
        b.object->setWorldTransform(b.pose);
        // The broadphase keeps the old bounds until told; rays would miss the new place.
        bt_->world.updateSingleAabb(b.object.get());
    }
}

}  // namespace engine
