/*
 * After each step, works out which solid colliders overlap which triggers and calls onTriggerEnter
 * on both sides of pairs absent from the previous set. The placing and syncing code stamps
 * whatever moved with the current round number through noteMoved, and reportTriggerEntries uses
 * those stamps to run the costly contact test only for triggers whose pairs may have changed. It
 * then swaps in the new pair set, opens the next round and only after that runs handlers, which
 * may change the world freely.
 */
#include "platform/core/World.h"
#include "platform/physics/Bindings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

namespace {

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

// Holds Refs because a handler run for an earlier entry may destroy either collider.
struct TriggerEntry {
    PairKey key;
    Ref<Collider> trigger;
    Ref<Collider> other;
};

// Solid shapes that really overlap one trigger object. Bounding boxes only
// pick the candidates; a contact point of negative distance decides.
class OverlapProbe : public btCollisionWorld::ContactResultCallback {
public:
    OverlapProbe(const btCollisionObject& trigger, std::vector<Collider*>& found)
        : trigger_(trigger), found_(found) {
        // Triggers are placed in the world with mask 0, so the step pairs them with nothing; this
        // query brings its own group and mask.
        m_collisionFilterGroup = groups::kTrigger;
        m_collisionFilterMask = groups::kSolid;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() >= 0.0f) return 0.0f;
        // For a body the wrapper holds the child shape that touched.
        const btCollisionObjectWrapper* other = a->getCollisionObject() == &trigger_ ? b : a;
        Collider* c = colliderOf(other->getCollisionShape());
        // One pair can yield several contact points; a duplicate here would be announced twice.
        if (c && std::find(found_.begin(), found_.end(), c) == found_.end()) found_.push_back(c);
        return 0.0f;
    }

private:
    const btCollisionObject& trigger_;
    std::vector<Collider*>& found_;
};

bool destroyPending(const SceneNode& node) {
    for (const SceneNode* n = &node; n; n = n->parent())
        if (n->destroyRequested()) return true;
    return false;
}

void tellNode(World& world, SceneNode& node, Collider& other) {
    // Handlers may add components or switch things off; hold weak refs.
    std::vector<Ref<Component>> targets;
    for (Component* c : node.getComponents<Component>()) targets.emplace_back(*c);
    // Each ref is resolved just before its call, so a component destroyed by an earlier handler is
    // skipped.
    for (auto& ref : targets)
        if (Component* c = ref.get()) world.guard(c, "onTriggerEnter", [&] { c->onTriggerEnter(other); });
}

// The body's node hears of it too, unless it is the collider's own node, which would be told
// twice.
void tell(World& world, Collider& self, Collider& other) {
    tellNode(world, self.node(), other);
    Rigidbody* body = self.attachedRigidbody();
    if (body && &body->node() != &self.node()) tellNode(world, body->node(), other);
}

}  // namespace

void PhysicsWorld::noteMoved(Collider& collider) {
    ColliderBinding& b = *collider.binding_;
    if (b.body && b.placement == Placement::InBody) noteMoved(*b.body);
    // The stamp keeps a collider to one entry in movedSolids_ per round, and removeCollider reads
    // it to know whether to look there.
    if (b.movedInRound == triggerRound_) return;
    b.movedInRound = triggerRound_;
    if (b.placement == Placement::OwnObject && !b.builtTrigger) movedSolids_.push_back(&collider);
}

void PhysicsWorld::noteMoved(Rigidbody& body) { body.binding_->movedInRound = triggerRound_; }

bool PhysicsWorld::movedThisRound(const Collider& collider) const {
    const ColliderBinding& b = *collider.binding_;
    return b.movedInRound == triggerRound_ || (b.body && b.body->binding_->movedInRound == triggerRound_);
}

namespace {

bool boundsOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    const btBroadphaseProxy* pa = a.getBroadphaseHandle();
    const btBroadphaseProxy* pb = b.getBroadphaseHandle();
    return pa && pb && TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax);
}

}  // namespace

void PhysicsWorld::reportTriggerEntries(World& world) {
    // What moved this round, as solid objects whose bounds may now reach a trigger.
    std::vector<const btCollisionObject*>& moved = movedObjects_;
    moved.clear();
    for (Collider* c : movedSolids_) {
        const ColliderBinding& b = *c->binding_;
        // Checked again because a collider may have been placed differently since it was listed.
        if (b.placement == Placement::OwnObject && !b.builtTrigger) moved.push_back(b.object.get());
    }
    for (Rigidbody* rb : bodies_) {
        const BodyBinding& b = *rb->binding_;
        if (b.movedInRound == triggerRound_ && b.inWorld) moved.push_back(b.body.get());
    }

    // Triggers in creation order, each trigger's pairs sorted: the new set
    // comes out sorted without a merge.
    auto byKey = [](const Overlap& a, const Overlap& b) { return a.key < b.key; };
    std::vector<Overlap>& next = nextOverlaps_;
    next.clear();
    std::vector<TriggerEntry> entered;
    auto before = overlaps_.begin();
    for (Collider* trigger : triggers_) {
        const ColliderBinding& tb = *trigger->binding_;
        // Its pairs from the last step: overlaps_ is sorted by trigger first.
        const std::uint64_t index = trigger->creationIndex();
        while (before != overlaps_.end() && before->key.first < index) ++before;
        // Both lists ascend by trigger index, so one forward pass serves all triggers. With old
        // pairs (3,5), (3,9), (8,5), trigger 3 takes the first two and trigger 8 starts at the
        // third.
        auto pairsEnd = before;
        while (pairsEnd != overlaps_.end() && pairsEnd->key.first == index) ++pairsEnd;

        bool retest = movedThisRound(*trigger);
        // A known partner that moved away may no longer reach the trigger's bounds, so the bounds
        // check below would miss its leaving.
        for (auto it = before; !retest && it != pairsEnd; ++it) retest = movedThisRound(*it->other);
        for (std::size_t i = 0; !retest && i < moved.size(); ++i) retest = boundsOverlap(*tb.object, *moved[i]);
        if (!retest) {  // nothing about it changed: still the same pairs
            next.insert(next.end(), before, pairsEnd);
            before = pairsEnd;
            continue;
        }
        before = pairsEnd;

        found_.clear();
        OverlapProbe probe(*tb.object, found_);
        bt_->world.contactTest(tb.object.get(), probe);
        const std::size_t first = next.size();
        for (Collider* other : found_) {
            const ColliderBinding& ob = *other->binding_;
            // The null check matters: two colliders without a body would otherwise count as
            // sharing one.
            if (&other->node() == &trigger->node() || (tb.body && tb.body == ob.body)) continue;
            next.push_back({{index, other->creationIndex()}, trigger, other});
        }
        std::sort(next.begin() + static_cast<std::ptrdiff_t>(first), next.end(), byKey);
        // overlaps_ still holds the previous set here. If trigger 3 had 5 and 9 and now has 5 and
        // 7, only (3,7) is entered; (3,9) drops out silently and would count as new on return.
        for (std::size_t i = first; i < next.size(); ++i)
            if (!std::binary_search(overlaps_.begin(), overlaps_.end(), next[i], byKey))
                entered.push_back({next[i].key, *next[i].trigger, *next[i].other});
    }
    // Settled before any handler runs: handlers that disable a collider take it out of this set.
    overlaps_.swap(next);
    movedSolids_.clear();
    // Advanced before the handlers, so whatever they move is stamped for the next report.
    ++triggerRound_;

    for (const auto& e : entered) {
        Collider* trigger = e.trigger.get();
        Collider* other = e.other.get();
        if (!trigger || !other || !trigger->inPhysicsWorld() || !other->inPhysicsWorld()) continue;
        if (destroyPending(trigger->node()) || destroyPending(other->node())) continue;
        tell(world, *trigger, *other);
        tell(world, *other, *trigger);
    }
}

// Matches either side, since overlaps_ keeps plain pointers to both; erasing leaves the order
// sorted.
void PhysicsWorld::forgetOverlaps(const Collider& collider) {
    const std::uint64_t index = collider.creationIndex();
    std::erase_if(overlaps_, [index](const Overlap& p) { return p.key.first == index || p.key.second == index; });
}

}  // namespace engine
