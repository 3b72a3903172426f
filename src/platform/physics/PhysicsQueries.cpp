/*
 * Answers ray and sweep queries against the colliders as they stand now. A query checks its input,
 * syncs pending node changes into Bullet, and only then reads bounds or poses. Rays walk the
 * broadphase trees here and test shapes through RayCollector, while sweeps use Bullet's convex
 * sweep with SweepCollector deciding what may stop the mover. Both get from shape to collider by
 * its user pointer, so a hit on a compound body names the child. Rays share one scratch stack per
 * world, so two must not run on the same world at once.
 */
#include "platform/physics/Bindings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/RayShapes.h"
#include "platform/physics/Rigidbody.h"


#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Clamped because shifting a 32-bit value by 32 or more is undefined: layer 40 answers to bit 31
// and layer -3 to bit 0.
std::uint32_t layerBit(int layer) { return 1u << std::clamp(layer, 0, 31); }

// Null means the hit cannot be tied to one collider; the sweep then ignores it, as couldStop
// refuses null.
Collider* colliderIn(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* part) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound()) {
        // Bullet reports the child it hit as the "triangle" index.
        if (!part) return nullptr;
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        const int child = part->m_triangleIndex;
        if (child < 0 || child >= compound->getNumChildShapes()) return nullptr;
        return colliderOf(compound->getChildShape(child));
    }
    return colliderOf(shape);
}

bool isSelfOrBelow(const Collider& c, const Collider& self) {
    return &c.node() == &self.node() || c.node().isDescendantOf(self.node());
}

// Filters in two stages: needsCollision drops whole objects, addSingleResult drops single children
// and surfaces the motion does not run into. Returning m_closestHitFraction unchanged discards a
// hit and leaves the sweep's reach as it was.
class SweepCollector : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCollector(const btVector3& from, const btVector3& to, const Collider& self)
        : ClosestConvexResultCallback(from, to), self_(self), motion_(to - from) {
        m_collisionFilterGroup = groups::kQuery;
        m_collisionFilterMask = groups::kSolid;
    }

    // An object that holds nothing but the sweeper itself and what hangs below
    // it is passed over before Bullet tests its shape: the capsule starts
    // inside itself, and the penetration solver on that pair is the dearest
    // part of the whole sweep.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        if (!shape->isCompound()) return couldStop(colliderOf(shape));
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        // One child that could stop the sweep lets the whole compound through; addSingleResult
        // sorts out the others.
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            if (couldStop(colliderOf(compound->getChildShape(i)))) return true;
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = colliderIn(r.m_hitCollisionObject, r.m_localShapeInfo);
        // Still needed for a body whose compound mixes its shapes with others.
        if (!couldStop(c)) return m_closestHitFraction;
        // motion_ is in world axes, so an object-space normal must be rotated before the dot
        // product means anything.
        const btVector3 normal = normalInWorldSpace
                                     ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Moving away from a surface it touches (or starts inside) is always allowed.
        if (normal.dot(motion_) >= 0.0f) return m_closestHitFraction;
        // Bullet reports no fraction beyond the closest so far, so the collider stored last
        // belongs to the hit the base class keeps.
        hitCollider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    Collider* hitCollider = nullptr;

private:
    bool couldStop(const Collider* c) const { return c && !isSelfOrBelow(*c, self_); }

    const Collider& self_;
    btVector3 motion_;
};

}  // namespace

// Exact tests on Bullet's broadphase walk. For the nearest hit the walk's
// reach shrinks to the best hit so far: bounds beyond it are passed over
// without a shape test.
class PhysicsWorld::RayCollector : public btBroadphaseRayCallback {
public:
    struct Found {
        float distance;  // metres
        Collider* collider;
        btVector3 normal;
    };

    RayCollector(bool all, std::uint32_t layerMask) : all_(all), layerMask_(layerMask) {}

    void start(const btVector3& origin, const btVector3& unit, float length) {
        origin_ = origin;
        unit_ = unit;
        for (int i = 0; i < 3; ++i) {
            // A zero component would divide by zero, so it gets a very large inverse for the box
            // test instead.
            m_rayDirectionInverse[i] = unit[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / unit[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // Since the direction has unit length, the reach is in metres and compares directly with
        // hit distances.
        m_lambda_max = length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // The query's own filter: solid objects that let queries in (never triggers).
        if (!(proxy->m_collisionFilterGroup & groups::kSolid) || !(proxy->m_collisionFilterMask & groups::kQuery))
            return true;
        // With all hits wanted the reach never shrinks, so this extra bounds check is left out; it
        // only saves shape tests and does not decide what counts as a hit.
        if (!all_) {
            const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
            btScalar entry = 0.0f;
            if (!btRayAabb2(origin_, m_rayDirectionInverse, m_signs, bounds, entry, 0.0f, m_lambda_max)) return true;
        }
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            // Child transforms are relative to the body, hence the product. A hit on one child
            // already shortens the reach for the next.
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                test(*compound->getChildShape(i), pose * compound->getChildTransform(i));
        } else {
            test(*shape, pose);
        }
        return true;
    }

    std::vector<Found> hits;

private:
    void test(const btCollisionShape& shape, const btTransform& pose) {
        Collider* c = colliderOf(&shape);
        // The layer is checked per collider rather than per object, since the children of one body
        // may lie on different layers.
        if (!c || !(layerMask_ & layerBit(c->layer))) return;
        ShapeHit hit;
        if (!rayEntersShape(shape, pose, origin_, unit_, m_lambda_max, hit)) return;
        if (all_) {
            hits.push_back({hit.distance, c, hit.normal});
            return;
        }
        // Ties go to the first found, as Bullet's closest-hit callback does.
        if (!hits.empty() && hit.distance >= hits.front().distance) return;
        // Nearest mode holds at most one entry. After a hit at 5 m on a 20 m ray, a box entered at
        // 7 m is skipped without a shape test.
        hits.assign(1, {hit.distance, c, hit.normal});
        m_lambda_max = hit.distance;
    }

    bool all_;
    std::uint32_t layerMask_;
    btVector3 origin_{0, 0, 0};
    btVector3 unit_{0, 0, 0};
};

bool PhysicsWorld::castRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask, RayCollector& collector, float& length, glm::vec3& unit) {
    const float dirLength = glm::length(direction);
    // The comparisons are negated so that NaN is refused too. An infinite maxDistance passes and
    // is cut to a finite length below.
    if (!(dirLength > 0.0f) || !std::isfinite(dirLength) || !(maxDistance > 0.0f) || layerMask == 0) return false;
    unit = direction / dirLength;

    // Must come before the bounds are read: nodes moved since the last sync would otherwise be
    // tested, and measured, at their old places.
    syncFromNodes(SyncFor::Query);
    // An unlimited ray stops just past everything there is: the walk needs an end point.
    btVector3 low;
    btVector3 high;
    bt_->broadphase.getBroadphaseAabb(low, high);
    float reach = 0.0f;
    // The bits of corner choose high or low per axis: 5 takes high x, low y, high z. No point in a
    // box is farther from the origin than its farthest corner, so with that at 80 m an unlimited
    // ray gets 81 m and a 10 m ray stays at 10.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(),
                          (corner & 4) ? high.z() : low.z());
        reach = std::max(reach, glm::length(p - origin));
    }
    length = std::min(maxDistance, reach + 1.0f);

    const btVector3 from = bt::toBt(origin);
    collector.start(from, bt::toBt(unit), length);
    // Bullet's own walk of both trees, in its order, but its reach shrinks to
    // the nearest hit so far: a box entered beyond it holds nothing nearer,
    // and the same leaves are tested in the same order up to there.
    std::vector<const btDbvtNode*>& stack = bt_->rayStack;
    for (const btDbvt& tree : bt_->broadphase.m_sets) {
        if (!tree.m_root) continue;
        // Replaces whatever an earlier ray left behind while keeping the allocated capacity.
        stack.assign(1, tree.m_root);
        while (!stack.empty()) {
            const btDbvtNode* node = stack.back();
            stack.pop_back();
            const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
            btScalar entry = 0.0f;
            if (!btRayAabb2(from, collector.m_rayDirectionInverse, collector.m_signs, bounds, entry, 0.0f,
                            collector.m_lambda_max))
                continue;
            // The child pushed last is popped first. Swapping the two would change which of two
            // equally distant colliders is found first, and so which one raycast returns.
            if (node->isinternal()) {
                stack.push_back(node->childs[0]);
                stack.push_back(node->childs[1]);
            } else {
                collector.process(static_cast<const btBroadphaseProxy*>(node->data));
            }
        }
    }
    return !collector.hits.empty();
}

// On false, hit is left untouched. The motion is taken from nodePosition, which need not be where
// the node is.
bool PhysicsWorld::sweep(const Collider& self, const glm::vec3& nodePosition, const glm::vec3& motion,
                         SweepHit& hit) {
    const float length = glm::length(motion);
    if (!self.binding_ || !(length > 0.0f)) return false;
    syncFromNodes(SyncFor::Query);
    const ColliderBinding& b = *self.binding_;
    if (!b.shape || !b.shape->isConvex()) return false;
    btTransform from = placementOf(self).shapePose;
    // CharacterController::move sweeps from positions it has not yet written to the node, so the
    // pose is shifted by the difference. The collider's centre offset and rotation carry over
    // unchanged.
    from.setOrigin(from.getOrigin() + bt::toBt(nodePosition - self.node().position()));
    btTransform to = from;
    to.setOrigin(from.getOrigin() + bt::toBt(motion));
    SweepCollector collector(from.getOrigin(), to.getOrigin(), self);
    bt_->world.convexSweepTest(static_cast<const btConvexShape*>(b.shape.get()), from, to, collector);
    if (!collector.hasHit() || !collector.hitCollider) return false;
    // The fraction is a share of the motion: 0.25 of a 4 m sweep is 1 m.
    hit.distance = collector.m_closestHitFraction * length;
    const btVector3& normal = collector.m_hitNormalWorld;
    // A zero normal cannot be normalised, so the hit is then reported as facing straight against
    // the motion.
    hit.normal = normal.length2() > 0.0f ? bt::toGlm(normal.normalized()) : -motion / length;
    hit.collider = collector.hitCollider;
    return true;
}

namespace {

RaycastHit toHit(const glm::vec3& origin, const glm::vec3& unit, float distance, Collider& collider,
                 const btVector3& normal) {
    RaycastHit hit;
    hit.collider = &collider;
    hit.distance = distance;
    hit.point = origin + unit * distance;
    const float n = normal.length();
    hit.normal = n > 0.0f ? bt::toGlm(normal / n) : -unit;
    hit.rigidbody = collider.attachedRigidbody();
    // For a collider that belongs to a body this is the body's node, not the child node the
    // collider sits on; hit.collider still leads to that one.
    hit.node = hit.rigidbody ? &hit.rigidbody->node() : &collider.node();
    return hit;
}

}  // namespace

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& out,
                           std::uint32_t layerMask) {
    RayCollector collector(false, layerMask);
    float length = 0.0f;
    glm::vec3 unit(0.0f);
    if (!castRay(origin, direction, maxDistance, layerMask, collector, length, unit)) {
        // A miss clears the result, so a caller reusing one RaycastHit does not keep the previous
        // collider.
        out = RaycastHit{};
        return false;
    }
    const auto& found = collector.hits.front();
    out = toHit(origin, unit, found.distance, *found.collider, found.normal);
    return true;
}

bool PhysicsWorld::linecast(const glm::vec3& from, const glm::vec3& to, RaycastHit& out, std::uint32_t layerMask) {
    // Equal end points give a zero direction, which castRay refuses, so the answer is false and
    // out is cleared.
    return raycast(from, to - from, glm::length(to - from), out, layerMask);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, std::uint32_t layerMask) {
    RayCollector collector(true, layerMask);
    float length = 0.0f;
    glm::vec3 unit(0.0f);
    std::vector<RaycastHit> out;
    if (!castRay(origin, direction, maxDistance, layerMask, collector, length, unit)) return out;
    // Creation order breaks ties, so equal distances come out the same every run.
    std::sort(collector.hits.begin(), collector.hits.end(), [](const auto& a, const auto& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->creationIndex() < b.collider->creationIndex();
    });
    out.reserve(collector.hits.size());
    for (const auto& found : collector.hits)
        out.push_back(toHit(origin, unit, found.distance, *found.collider, found.normal));
    return out;
}

}  // namespace engine
