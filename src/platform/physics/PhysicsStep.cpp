// Bodies and the step itself; colliders are placed in PhysicsWorld.cpp.
#include "platform/core/SceneNode.h"
#include "platform/physics/Bindings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

// ---------------------------------------------------------------- bodies

void PhysicsWorld::syncBody(Rigidbody& rb) {
    BodyBinding& b = *rb.binding_;
    btRigidBody& body = *b.body;
    if (b.needsRebuild || rb.isKinematic != b.builtKinematic || rb.freezeRotation != b.builtFreeze ||
        std::max(rb.mass, kMinMass) != b.builtMass) {
        rebuildBody(rb);
    }
    if (rb.useGravity != b.builtGravity && !rb.isKinematic) {
        b.builtGravity = rb.useGravity;
        body.setFlags(rb.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                    : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(rb.useGravity ? bt::toBt(gravity_) : btVector3(0, 0, 0));
        body.activate(true);
    }

    if (b.nodeMoved) pickUpNodePose(rb);
    if (b.boundsStale) {
        b.boundsStale = false;
        if (b.inWorld) bt_->world.updateSingleAabb(&body);
    }
}

void PhysicsWorld::pickUpNodePose(Rigidbody& rb) {
    BodyBinding& b = *rb.binding_;
    btRigidBody& body = *b.body;
    b.nodeMoved = false;
    const glm::vec3 position = rb.node().position();
    const glm::quat rotation = rb.node().rotation();
    if (position != b.nodePosition || rotation != b.nodeRotation) {
        b.nodePosition = position;
        b.nodeRotation = rotation;
        const btTransform pose = bt::toBt(position, rotation);
        body.setWorldTransform(pose);
        if (!rb.isKinematic) {
            // A teleport: no sweep from the old place. A kinematic body keeps the
            // old one, from which the step works out how fast it moved.
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
        }
        b.boundsStale = true;
        noteMoved(rb);
    }
}

void PhysicsWorld::rebuildBody(Rigidbody& rb) {
    BodyBinding& b = *rb.binding_;
    btRigidBody& body = *b.body;
    if (b.inWorld) bt_->world.removeRigidBody(&body);

    b.builtKinematic = rb.isKinematic;
    b.builtFreeze = rb.freezeRotation;
    b.builtMass = std::max(rb.mass, kMinMass);
    b.builtGravity = rb.useGravity;
    b.compound->recalculateLocalAabb();

    btVector3 inertia(0, 0, 0);
    if (rb.isKinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.0f, inertia);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(b.builtMass, inertia);
        body.setMassProps(b.builtMass, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    }
    body.setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
    body.updateInertiaTensor();

    // Fast small bodies (thrown things) would tunnel through thin walls; sweep them.
    if (b.compound->getNumChildShapes() > 0) {
        btVector3 low;
        btVector3 high;
        b.compound->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 half = (high - low) * 0.5f;
        const float smallest = std::min({half.x(), half.y(), half.z()});
        body.setCcdMotionThreshold(smallest);
        body.setCcdSweptSphereRadius(0.5f * smallest);
    } else {
        body.setCcdMotionThreshold(0.0f);
    }

    body.setFlags(rb.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.pointMass = !rb.isKinematic && b.compound->getNumChildShapes() == 0;
    if (b.pointMass) {
        body.setGravity(rb.useGravity ? bt::toBt(gravity_) : btVector3(0, 0, 0));
        b.inWorld = false;
    } else if (rb.isKinematic) {
        bt_->world.addRigidBody(&body, groups::kKinematic,
                                btBroadphaseProxy::AllFilter ^ (groups::kStatic | groups::kKinematic));
    } else {
        bt_->world.addRigidBody(&body, groups::kDynamic, btBroadphaseProxy::AllFilter);
        body.setGravity(rb.useGravity ? bt::toBt(gravity_) : btVector3(0, 0, 0));
    }
    b.inWorld = !b.pointMass;
    b.needsRebuild = false;
    b.boundsStale = false;
    noteMoved(rb);
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::applyPendingForces(float seconds) {
    for (Rigidbody* rb : bodies_) {
        btRigidBody& body = *rb->binding_->body;
        if (rb->isKinematic) {
            rb->pendingForce_ = glm::vec3(0.0f);
            continue;
        }
        // Drag by hand: Bullet's damping is v *= (1 - d)^t, which no float d
        // matches for strong drag. Bullet would damp at this same point, before
        // gravity and forces are added in the solver.
        if (body.isActive()) {
            if (rb->drag > 0.0f)
                body.setLinearVelocity(body.getLinearVelocity() * std::max(0.0f, 1.0f - rb->drag * seconds));
            if (rb->angularDrag > 0.0f)
                body.setAngularVelocity(body.getAngularVelocity() *
                                        std::max(0.0f, 1.0f - rb->angularDrag * seconds));
        }
        if (rb->pendingForce_ != glm::vec3(0.0f)) {
            body.activate(true);
            body.applyCentralForce(bt::toBt(rb->pendingForce_));
            rb->pendingForce_ = glm::vec3(0.0f);
        }
    }
}

// What Bullet's step does to a lone dynamic body that meets nothing, in its
// order: gravity joins the forces; a body that wanted to sleep since the last
// step falls asleep (its island); the velocity takes the forces; the pose
// follows the new velocity; the body may come to want sleep; forces clear.
void PhysicsWorld::movePointMasses(float seconds) {
    for (Rigidbody* rb : bodies_) {
        BodyBinding& b = *rb->binding_;
        if (!b.pointMass) continue;
        btRigidBody& body = *b.body;
        if (body.isActive()) body.applyGravity();
        if (body.getActivationState() == WANTS_DEACTIVATION) body.setActivationState(ISLAND_SLEEPING);
        if (body.isActive()) {
            body.setLinearVelocity(body.getLinearVelocity() + body.getTotalForce() * body.getInvMass() * seconds);
            if (body.getAngularVelocity().isZero()) {
                // No turn (a shot's case): the orientation stays as it is, exactly,
                // and with no inertia there is no tensor to bring round.
                btTransform pose = body.getWorldTransform();
                pose.setOrigin(pose.getOrigin() + body.getLinearVelocity() * seconds);
                body.setWorldTransform(pose);
                body.setInterpolationWorldTransform(pose);
            } else {
                btTransform pose;
                btTransformUtil::integrateTransform(body.getWorldTransform(), body.getLinearVelocity(),
                                                    body.getAngularVelocity(), seconds, pose);
                body.proceedToTransform(pose);
            }
        }
        body.updateDeactivation(seconds);
        if (body.wantsSleeping()) {
            if (body.getActivationState() == ACTIVE_TAG) body.setActivationState(WANTS_DEACTIVATION);
            if (body.getActivationState() == ISLAND_SLEEPING) {
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
            }
        } else if (body.getActivationState() != DISABLE_DEACTIVATION) {
            body.setActivationState(ACTIVE_TAG);
        }
        body.clearForces();
    }
}

void PhysicsWorld::writeBack() {
    for (Rigidbody* rb : bodies_) {
        BodyBinding& b = *rb->binding_;
        if (rb->isKinematic || !b.body->isActive()) continue;
        const btTransform& pose = b.body->getWorldTransform();
        SceneNode& node = rb->node();
        node.setPosition(bt::toGlm(pose.getOrigin()));
        b.nodePosition = node.position();
        // A point mass that does not spin kept its node's orientation as it was.
        if (!b.pointMass || !b.body->getAngularVelocity().isZero()) {
            node.setRotation(glm::normalize(bt::toGlm(pose.getRotation())));
            b.nodeRotation = node.rotation();
        }
        // Bullet refreshes bounds at the start of its next step; queries before it need them now.
        if (b.inWorld) bt_->world.updateSingleAabb(b.body.get());
        noteMoved(*rb);
    }
}

void PhysicsWorld::physicsStep(World& world, double seconds) {
    world_ = &world;  // drained every step, colliders or not: the moved list stays short
    syncFromNodes();
    applyPendingForces(static_cast<float>(seconds));
    // No substep accumulator: exactly one step of exactly this length, so
    // forces added for it are never dropped by a step that did not run.
    bt_->world.stepSimulation(static_cast<btScalar>(seconds), 0);
    movePointMasses(static_cast<float>(seconds));
    writeBack();
    syncFromNodes();  // triggers and colliders that follow moved nodes
    reportTriggerEntries(world);
}

void PhysicsWorld::sceneUnloaded(World& /*world*/) {
    // Whatever survived the load (kept nodes) keeps its place; overlaps with
    // anything that left are forgotten so coming back counts as an entry.
    std::erase_if(overlaps_, [this](const Overlap& pair) {
        auto registered = [this](std::uint64_t index) {
            return std::any_of(colliders_.begin(), colliders_.end(),
                               [index](const Collider* c) { return c->creationIndex() == index; });
        };
        return !registered(pair.key.first) || !registered(pair.key.second);
    });
    settleNeeded_ = true;
}

}  // namespace engine
