#pragma once
// Rigidbody: puts its node under the physics simulation. Its shape is every
// non-trigger Collider on its node and on descendants that have no body of
// their own; its centre of mass is the node's origin.
//
// Each physics step (0.02 s of scaled time, see World.h) the world
//   - picks up the node's pose if game code moved the node since the last
//     step (a teleport: velocity is kept),
//   - applies gravity and the forces added since the last step, then drag,
//   - moves the body and writes its pose back to the node.
// A kinematic body is not simulated: it goes where its node is put and
// pushes dynamic bodies on the way. The fields are read again every step.
// Drag scales the velocity the step starts with; gravity and forces are
// added after it. A body that is disabled or inactive is out of the world and
// comes back at rest (or with the velocity set meanwhile); its colliders
// belong to the next body up the tree until then, or are static.
// A dynamic body with no collider (a shot) meets nothing: it moves by the
// same rules, but costs Bullet nothing (no broadphase entry, no island).

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine {

struct BodyBinding;

enum class ForceMode {
    Force,           // newtons, acts over the next physics step
    Acceleration,    // m/s², over the next physics step, whatever the mass
    Impulse,         // newton-seconds, changes the velocity now
    VelocityChange,  // m/s, changes the velocity now, whatever the mass
};

class Rigidbody : public Copyable<Rigidbody> {
public:
    bool followsNodeMoves() const override { return true; }
    float mass = 1.0f;          // kg
    float drag = 0.0f;          // 1/s: each step velocity *= max(0, 1 - drag * step seconds)
    float angularDrag = 0.05f;  // 1/s, the same rule for spin
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;  // the simulation never turns it

    Rigidbody();
    Rigidbody(const Rigidbody& other);  // settings and velocity; the copy is in no world yet
    ~Rigidbody() override;

    // Metres per second, world axes. Setting wakes a sleeping body; a
    // kinematic body ignores it (its velocity is how its node moved).
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& metresPerSecond);
    // Radians per second about world axes.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& radiansPerSecond);

    // Forces add up until the next physics step, act for exactly that step
    // and are then gone, however many frames pass before it. Ignored by a
    // kinematic body.
    void addForce(const glm::vec3& amount, ForceMode mode = ForceMode::Force);

    // Bodies at rest fall asleep and cost nothing; touching, setting a
    // velocity or adding a force wakes them.
    bool isSleeping() const;
    void wakeUp();

    bool inPhysicsWorld() const { return binding_ != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    void leaveWorld();

    std::unique_ptr<BodyBinding> binding_;  // the Bullet side, while in a world
    glm::vec3 pendingForce_{0.0f};          // newtons, for the next step
    glm::vec3 velocity_{0.0f};              // m/s, set while out of a world, used on entry
    glm::vec3 angularVelocity_{0.0f};       // rad/s, likewise
};

}  // namespace engine
