#pragma once
// PhysicsWorld: the engine system that simulates Rigidbodies, keeps
// Colliders in a Bullet world and answers ray queries. The Engine owns one
// and registers it; game code reaches it as world().physics().
//
// Each physicsStep (once per fixed step, right after every fixedUpdate):
//   1. node poses and component fields are picked up (see Collider.h, Rigidbody.h)
//   2. one simulation step of exactly `seconds`
//   3. dynamic bodies' poses are written to their nodes
//   4. trigger entries are reported
//
// Triggers: a trigger is entered when a non-trigger collider starts to overlap
// it (a real shape test: touching is not overlapping). Two triggers never
// report each other, nor do colliders of the same node or the same body.
// On entry, every component of the trigger's node gets onTriggerEnter(other),
// then every component of the other collider's node gets
// onTriggerEnter(trigger); where a collider is part of a body on another
// node, that node's components get it too. Disabled components are told as
// well, like SceneNode::sendMessage. Once per entry: staying inside reports
// nothing, leaving and coming back reports again, and so does a collider
// that is disabled and enabled again inside. Entries of one step go out
// ordered by the trigger's creation, then the other's; a node whose destroy
// is pending enters nothing.
//
// Units: metres, seconds, kilograms; gravity in m/s².

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;
class SceneNode;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};   // world, metres
    glm::vec3 normal{0.0f};  // unit length, world, the surface's outward normal
    float distance = 0.0f;   // metres from the ray's origin along its direction
    Rigidbody* rigidbody = nullptr;  // the body the collider is part of, if any
    SceneNode* node = nullptr;       // the body's node if there is one, else the collider's
};

inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity() const { return gravity_; }  // m/s², default (0, -9.81, 0)
    void setGravity(const glm::vec3& metresPerSecondSquared);

    // ---- queries, from game code at any time ----
    // What they see by default: enabled, active, non-trigger colliders on any
    // layer, up to any distance. Poses are as the nodes are now (moved by hand
    // or not). A ray that starts inside a collider does not hit that one.
    // direction need not be unit length; a zero direction hits nothing.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& out,
                 std::uint32_t layerMask = kAllLayers);
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& out) {
        return raycast(origin, direction, kUnlimited, out);
    }
    // The nearest hit on the segment from `from` to `to`.
    bool linecast(const glm::vec3& from, const glm::vec3& to, RaycastHit& out, std::uint32_t layerMask = kAllLayers);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = kUnlimited, std::uint32_t layerMask = kAllLayers);

    // ---- the frame loop ----
    void physicsStep(World& world, double seconds) override;
    void sceneUnloaded(World& world) override;

    std::size_t colliderCount() const { return colliders_.size(); }  // in the world now
    std::size_t bodyCount() const { return bodies_.size(); }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    struct Bullet;
    class RayCollector;

    // Called by the components' onEnable / onDisable.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void colliderChanged(Collider& collider);

    // Brings Bullet up to date with what changed since the last call: the
    // colliders whose settings were set and everything below a moved node.
    // Before a step every body's fields are read as well; a query needs only
    // the bodies that moved or changed shape.
    enum class SyncFor { Step, Query };
    void syncFromNodes(SyncFor purpose = SyncFor::Step);
    void collectMoved();
    void markMoved(const SceneNode& node);
    void queueSync(Collider& collider);
    void settleBodies();
    bool holdsColliders(const SceneNode& node) const;  // registered here, on it or below
    void placeCollider(Collider& collider);
    void unplaceCollider(Collider& collider);
    void syncBody(Rigidbody& body);
    void pickUpNodePose(Rigidbody& body);  // a teleport, if game code moved the node
    void rebuildBody(Rigidbody& body);
    void syncCollider(Collider& collider);
    void applyPendingForces(float seconds);
    void movePointMasses(float seconds);
    void writeBack();

    void reportTriggerEntries(World& world);
    void forgetOverlaps(const Collider& collider);

    // The collider's shape swept from where its node would be at
    // `nodePosition` along `motion` (metres): the first solid collider it
    // would run into, not counting its own node's or those below it, nor
    // surfaces it is moving away from.
    struct SweepHit {
        float distance = 0.0f;   // metres along the motion
        glm::vec3 normal{0.0f};  // unit, world, out of the surface hit
        Collider* collider = nullptr;
    };
    bool sweep(const Collider& self, const glm::vec3& nodePosition, const glm::vec3& motion, SweepHit& hit);

    bool castRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                 RayCollector& collector, float& length, glm::vec3& unit);

    std::unique_ptr<Bullet> bt_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    World* world_ = nullptr;            // the world stepping us, or the colliders' world
    std::vector<Collider*> colliders_;  // unordered; each knows its place (ColliderBinding::listIndex)
    std::vector<Collider*> toSync_;     // changed since the last sync, each once
    std::vector<Collider*> triggers_;   // placed as triggers, in creation order
    std::vector<Ref<SceneNode>> moved_;  // scratch for World::takeMovedNodes
    std::vector<Rigidbody*> bodies_;    // in creation order
    bool settleNeeded_ = false;         // which body each collider belongs to may have changed
    // Overlapping pairs after the last step, sorted by (trigger, other)
    // creation index. A collider leaving the world takes its pairs along.
    struct Overlap {
        std::pair<std::uint64_t, std::uint64_t> key;
        Collider* trigger;
        Collider* other;
    };
    std::vector<Overlap> overlaps_;
    // Trigger rounds: one per step. Colliders and bodies note the round in
    // which they last moved or changed; a trigger is tested again only when
    // it, one of its pairs, or a moved solid near it did.
    std::uint64_t triggerRound_ = 1;
    std::vector<Collider*> movedSolids_;  // own-object solid colliders moved this round
    // Scratch for reportTriggerEntries, kept to spare the allocations.
    std::vector<Overlap> nextOverlaps_;
    std::vector<const btCollisionObject*> movedObjects_;
    std::vector<Collider*> found_;
    void noteMoved(Collider& collider);
    void noteMoved(Rigidbody& body);
    bool movedThisRound(const Collider& collider) const;
};

}  // namespace engine
