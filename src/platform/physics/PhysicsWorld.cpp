#include "platform/physics/PhysicsWorld.h"

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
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
        return btTransform(btQuaternion::getIdentity(), bt::toBt(collider.center() * at.scale));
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
    world_ = &collider.world();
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
    if (collider.binding_->queued) std::erase(toSync_, &collider);
    if (collider.binding_->movedInRound == triggerRound_) std::erase(movedSolids_, &collider);
    forgetOverlaps(collider);
    if (Rigidbody* body = collider.binding_->body) --body->binding_->colliders;
    collider.binding_.reset();
    if (colliders_.empty() && bodies_.empty()) world_ = nullptr;  // it may be going away
}

void PhysicsWorld::colliderChanged(Collider& collider) { queueSync(collider); }

void PhysicsWorld::queueSync(Collider& collider) {
    ColliderBinding& b = *collider.binding_;
    if (b.queued) return;
    b.queued = true;
    toSync_.push_back(&collider);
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
    world_ = &rb.world();
    insertByCreation(bodies_, rb);
    // Colliders below may now belong to it; a shot's node has none.
    if (holdsColliders(rb.node())) settleNeeded_ = true;
}

bool PhysicsWorld::holdsColliders(const SceneNode& node) const {
    for (std::size_t i = 0; i < node.components().size(); ++i)
        if (const auto* c = node.componentAt<Collider>(i); c && c->binding_ && c->binding_->world == this) return true;
    return std::any_of(node.children().begin(), node.children().end(),
                       [this](const SceneNode* child) { return holdsColliders(*child); });
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    if (!rb.binding_) return;
    if (rb.binding_->colliders > 0) {
        for (Collider* c : colliders_) {
            if (c->binding_->body != &rb) continue;
            unplaceCollider(*c);
            c->binding_->body = nullptr;
        }
        settleNeeded_ = true;  // its colliders need a new home
    }
    if (rb.binding_->inWorld) bt_->world.removeRigidBody(rb.binding_->body.get());
    std::erase(bodies_, &rb);
    rb.binding_.reset();
    rb.pendingForce_ = glm::vec3(0.0f);
    if (colliders_.empty() && bodies_.empty()) world_ = nullptr;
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
        if (b.body) --b.body->binding_->colliders;
        if (owner) ++owner->binding_->colliders;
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
    b.builtTrigger = collider.isTrigger();
    b.builtCenter = collider.center();
    recordAncestry(collider.node(), b.chain);
    b.shape = makeShape(b.builtShape, b.builtDimensions, at.scale);
    b.shape->setUserPointer(&collider);

    if (b.body && !collider.isTrigger()) {
        b.pose = poseInBody(collider, *b.body, at);
        BodyBinding& body = *b.body->binding_;
        body.compound->addChildShape(b.pose, b.shape.get());
        body.needsRebuild = true;
        b.placement = Placement::InBody;
        noteMoved(collider);
        return;
    }

    if (!b.object) b.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *b.object;
    b.pose = at.shapePose;
    object.setCollisionShape(b.shape.get());
    object.setUserPointer(&collider);
    object.setWorldTransform(b.pose);
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (collider.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Asleep, so the step does not refresh its bounds; we do when it moves.
    object.forceActivationState(ISLAND_SLEEPING);
    if (collider.isTrigger()) {
        bt_->world.addCollisionObject(&object, groups::kTrigger, 0);
        insertByCreation(triggers_, collider);
    } else {
        bt_->world.addCollisionObject(&object, groups::kStatic, btBroadphaseProxy::AllFilter ^ groups::kStatic);
    }
    b.placement = Placement::OwnObject;
    noteMoved(collider);
}

void PhysicsWorld::unplaceCollider(Collider& collider) {
    ColliderBinding& b = *collider.binding_;
    if (b.placement == Placement::InBody) {
        BodyBinding& body = *b.body->binding_;
        body.compound->removeChildShape(b.shape.get());
        body.needsRebuild = true;
    } else if (b.placement == Placement::OwnObject) {
        bt_->world.removeCollisionObject(b.object.get());
        if (b.builtTrigger) std::erase(triggers_, &collider);
    }
    b.placement = Placement::None;
    b.shape.reset();
}

// ---------------------------------------------------------------- node -> Bullet

void PhysicsWorld::syncFromNodes(SyncFor purpose) {
    if (settleNeeded_) settleBodies();
    collectMoved();
    // By index: nothing below adds to the list, but keep it safe if it did.
    for (std::size_t i = 0; i < toSync_.size(); ++i) {
        Collider& c = *toSync_[i];
        c.binding_->queued = false;
        syncCollider(c);
    }
    toSync_.clear();
    if (settleNeeded_) settleBodies();  // a collider moved to another parent
    for (Rigidbody* rb : bodies_) {
        const BodyBinding& b = *rb->binding_;
        if (purpose == SyncFor::Step || b.nodeMoved || b.needsRebuild || b.boundsStale) syncBody(*rb);
    }
}

void PhysicsWorld::collectMoved() {
    if (!world_) return;
    world_->takeMovedNodes(moved_);
    for (const Ref<SceneNode>& ref : moved_)
        if (const SceneNode* n = ref.get()) markMoved(*n);
    moved_.clear();
}

void PhysicsWorld::markMoved(const SceneNode& node) {
    // Nothing under a switched-off node is in this world (its colliders and
    // bodies join, placed afresh, when it is switched on): at a scene's
    // start that is every level but the one played.
    if (!node.activeInHierarchy()) return;
    // By the node's list of classes: the other components are never touched,
    // nor the lists of nodes that hold no collider or body.
    for (std::size_t i = 0; node.hasMoveFollowers() && i < node.components().size(); ++i) {
        if (auto* c = node.componentAt<Collider>(i)) {
            if (c->binding_ && c->binding_->world == this) queueSync(*c);
        } else if (auto* rb = node.componentAt<Rigidbody>(i)) {
            if (rb->binding_ && rb->binding_->world == this) rb->binding_->nodeMoved = true;
        }
    }
    for (const SceneNode* child : node.children()) markMoved(*child);
}

void PhysicsWorld::syncCollider(Collider& collider) {
    ColliderBinding& b = *collider.binding_;
    if (b.placement == Placement::None) return;  // settleBodies places it from scratch
    const bool sameFields = collider.shape() == b.builtShape && collider.dimensions() == b.builtDimensions &&
                            collider.isTrigger() == b.builtTrigger;
    const bool sameParents = sameAncestry(collider.node(), b.chain);
    if (!sameParents) settleNeeded_ = true;  // it may have joined or left a body

    const NodePlacement at = placementOf(collider);
    if (!sameFields || !sameScale(at.scale, b.builtScale)) {
        unplaceCollider(collider);
        placeCollider(collider);
        return;
    }
    b.builtCenter = collider.center();
    if (!sameParents) recordAncestry(collider.node(), b.chain);
    if (b.placement == Placement::InBody) {
        const btTransform local = poseInBody(collider, *b.body, at);
        if (nearlyEqual(local, b.pose)) return;
        b.pose = local;
        BodyBinding& body = *b.body->binding_;
        body.compound->updateChildTransform(childIndexOf(*body.compound, b.shape.get()), local);
        body.boundsStale = true;
        noteMoved(collider);
    } else if (b.placement == Placement::OwnObject) {
        if (at.shapePose == b.pose) return;
        b.pose = at.shapePose;
        b.object->setWorldTransform(b.pose);
        // The broadphase keeps the old bounds until told; rays would miss the new place.
        bt_->world.updateSingleAabb(b.object.get());
        noteMoved(collider);
    }
}

}  // namespace engine
