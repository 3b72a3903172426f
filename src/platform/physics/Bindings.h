#pragma once
// The Bullet side of colliders and bodies: physics sources only.

#include "platform/physics/BulletApi.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Rigidbody;
class SceneNode;

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<const btDbvtNode*> rayStack;  // scratch for the ray walk, kept to spare the allocations
};

// Broadphase groups. Queries and the trigger test run as groups of their own:
// every solid object's mask lets them in, a trigger's mask lets nothing in,
// so rays never see triggers and triggers never make pairs in the step.
namespace groups {
inline constexpr int kDynamic = btBroadphaseProxy::DefaultFilter;
inline constexpr int kStatic = btBroadphaseProxy::StaticFilter;
inline constexpr int kKinematic = btBroadphaseProxy::KinematicFilter;
inline constexpr int kTrigger = 1 << 6;
inline constexpr int kQuery = 1 << 7;
inline constexpr int kSolid = kDynamic | kStatic | kKinematic;
}  // namespace groups

inline constexpr float kMinMass = 1e-6f;  // kg; Bullet reads mass 0 as immovable

enum class Placement {
    None,       // waiting for the next sync
    OwnObject,  // a static collider or a trigger: an object of its own, posed from its node
    InBody,     // a child shape of its body's compound
};

// The node and its ancestors, nearest first: a different chain may mean a
// different owning body.
using Ancestry = std::vector<const SceneNode*>;  // compared, never followed
bool sameAncestry(const SceneNode& node, const Ancestry& seen);
void recordAncestry(const SceneNode& node, Ancestry& seen);

struct ColliderBinding {
    explicit ColliderBinding(PhysicsWorld& w) : world(&w) {}

    PhysicsWorld* world;
    std::size_t listIndex = 0;  // its place in the world's collider list
    Rigidbody* body = nullptr;  // settled by PhysicsWorld::settleBodies
    Placement placement = Placement::None;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    // What the shape was built from, to notice changed fields.
    Collider::Shape builtShape = Collider::Shape::Box;
    glm::vec3 builtDimensions{0.0f};
    glm::vec3 builtScale{1.0f};
    bool builtTrigger = false;
    glm::vec3 builtCenter{0.0f};
    Ancestry chain;       // when last synced
    bool queued = false;  // in the world's list of colliders to sync
    std::uint64_t movedInRound = 0;  // trigger round of the last change of place or shape
    btTransform pose = btTransform::getIdentity();  // in the world (own object) or in the body
};

struct BodyBinding {
    explicit BodyBinding(PhysicsWorld& w) : world(&w) {}

    PhysicsWorld* world;
    std::unique_ptr<btCompoundShape> compound;  // declared first: outlives the body
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    // A dynamic body with no shape touches nothing and nothing touches it: it
    // stays out of Bullet's world (no broadphase proxy, no island) and the
    // step moves it by Bullet's own rules (PhysicsWorld::movePointMasses).
    bool pointMass = false;
    int colliders = 0;  // the colliders whose ColliderBinding::body it is
    bool needsRebuild = true;  // its shape set changed: mass properties and bounds are stale
    bool boundsStale = false;  // a child shape moved inside it
    bool nodeMoved = true;     // its node was set since the last sync: read the pose again
    std::uint64_t movedInRound = 0;  // trigger round in which it last moved or changed shape
    // What the Bullet body was built from, to notice changed fields.
    float builtMass = 0.0f;
    bool builtKinematic = false;
    bool builtFreeze = false;
    bool builtGravity = true;
    // The node pose as last read or written: anything else is a teleport.
    glm::vec3 nodePosition{0.0f};
    glm::quat nodeRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Where a collider's node is now: one walk up the tree serves both the
// shape's scale and its pose.
struct NodePlacement {
    glm::vec3 scale;         // world scale per local axis (lossy under skewing parents)
    btTransform shapePose;   // the collider's centre and the node's rotation, world
};
NodePlacement placementOf(const Collider& collider);
// A Bullet shape for these fields under this scale; its user pointer is unset.
std::unique_ptr<btCollisionShape> makeShape(Collider::Shape shape, const glm::vec3& dimensions,
                                            const glm::vec3& scale);
// Shapes carry their collider as user pointer.
inline Collider* colliderOf(const btCollisionShape* shape) {
    return shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
}

}  // namespace engine
