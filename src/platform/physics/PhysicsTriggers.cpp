#include "platform/core/World.h"
#include "platform/physics/Bindings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

namespace {

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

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
        m_collisionFilterGroup = groups::kTrigger;
        m_collisionFilterMask = groups::kSolid;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() >= 0.0f) return 0.0f;
        // For a body the wrapper holds the child shape that touched.
        const btCollisionObjectWrapper* other = a->getCollisionObject() == &trigger_ ? b : a;
        Collider* c = colliderOf(other->getCollisionShape());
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
    for (auto& ref : targets)
        if (Component* c = ref.get()) world.guard(c, "onTriggerEnter", [&] { c->onTriggerEnter(other); });
}

void tell(World& world, Collider& self, Collider& other) {
    tellNode(world, self.node(), other);
    Rigidbody* body = self.attachedRigidbody();
    if (body && &body->node() != &self.node()) tellNode(world, body->node(), other);
}

}  // namespace

void PhysicsWorld::reportTriggerEntries(World& world) {
    std::vector<TriggerEntry> now;
    std::vector<Collider*> found;
    for (Collider* trigger : colliders_) {
        const ColliderBinding& tb = *trigger->binding_;
        if (!tb.builtTrigger || tb.placement != Placement::OwnObject) continue;
        found.clear();
        OverlapProbe probe(*tb.object, found);
        bt_->world.contactTest(tb.object.get(), probe);
        for (Collider* other : found) {
            const ColliderBinding& ob = *other->binding_;
            if (&other->node() == &trigger->node() || (tb.body && tb.body == ob.body)) continue;
            now.push_back({{trigger->creationIndex(), other->creationIndex()}, *trigger, *other});
        }
    }
    std::sort(now.begin(), now.end(), [](const auto& a, const auto& b) { return a.key < b.key; });

    std::vector<TriggerEntry> entered;
    std::vector<PairKey> keys;
    keys.reserve(now.size());
    for (auto& e : now) {
        keys.push_back(e.key);
        if (!std::binary_search(overlaps_.begin(), overlaps_.end(), e.key)) entered.push_back(std::move(e));
    }
    // Settled before any handler runs: handlers that disable a collider take it out of this set.
    overlaps_ = std::move(keys);

    for (const auto& e : entered) {
        Collider* trigger = e.trigger.get();
        Collider* other = e.other.get();
        if (!trigger || !other || !trigger->inPhysicsWorld() || !other->inPhysicsWorld()) continue;
        if (destroyPending(trigger->node()) || destroyPending(other->node())) continue;
        tell(world, *trigger, *other);
        tell(world, *other, *trigger);
    }
}

void PhysicsWorld::forgetOverlaps(const Collider& collider) {
    const std::uint64_t index = collider.creationIndex();
    std::erase_if(overlaps_, [index](const PairKey& p) { return p.first == index || p.second == index; });
}

}  // namespace engine
