#pragma once
// Colliders: the shapes the physics world sees.
//
// A collider is in the world while it is active and enabled: onEnable adds
// it, onDisable and onDestroy take it out. With a Rigidbody on its node or an
// ancestor it is part of that body and moves with it. Without one it is
// static: it stays where its node is and follows the node when game code moves
// it (picked up before the next physics step or query).
//
// A trigger never blocks anything and queries never hit it; it reports
// overlaps through Component::onTriggerEnter (see PhysicsWorld.h).
//
// Game code may change the settings at any time: each setter marks the
// collider, and the next physics step or query rebuilds what it changed.
// Lengths are metres along the node's local axes, before the node's world
// scale (which applies, see each shape).

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderBinding;

class Collider : public Component {
public:
    bool followsNodeMoves() const override { return true; }
    enum class Shape { Box, Sphere, Capsule };

    int layer = 0;  // 0..31; queries take a mask of layers (bit 1 << layer)

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Shape centre relative to the node, metres, local axes.
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& localCentre);

    ~Collider() override;

    // The body it moves with, if any (a trigger too). Null while not in a world.
    Rigidbody* attachedRigidbody() const;
    // True between onEnable and onDisable, once a physics world has it.
    bool inPhysicsWorld() const { return binding_ != nullptr; }

    virtual Shape shape() const = 0;
    // Unscaled size in metres: box (x, y, z) edges; sphere (radius, 0, 0);
    // capsule (radius, height, 0).
    virtual glm::vec3 dimensions() const = 0;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    Collider();  // out of line: the binding is incomplete here
    Collider(const Collider& other);  // settings only; the copy is in no world yet
    // Every setter calls this: the world rebuilds the collider before its next use.
    void settingsChanged();

private:
    friend class PhysicsWorld;
    void leaveWorld();

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    std::unique_ptr<ColliderBinding> binding_;  // the Bullet side, while in a world
};

// Scaled per axis. Edges and corners are rounded by Bullet's collision
// margin (up to 4 cm, less on thin boxes); faces are exact.
class BoxCollider : public Copyable<BoxCollider, Collider> {
public:
    const glm::vec3& size() const { return size_; }  // edge lengths, metres
    void setSize(const glm::vec3& edges) {
        size_ = edges;
        settingsChanged();
    }

    Shape shape() const override { return Shape::Box; }
    glm::vec3 dimensions() const override { return size_; }

private:
    glm::vec3 size_{1.0f};
};

// Scaled by the largest axis of the node's scale.
class SphereCollider : public Copyable<SphereCollider, Collider> {
public:
    float radius() const { return radius_; }  // metres
    void setRadius(float metres) {
        radius_ = metres;
        settingsChanged();
    }

    Shape shape() const override { return Shape::Sphere; }
    glm::vec3 dimensions() const override { return {radius_, 0.0f, 0.0f}; }

private:
    float radius_ = 0.5f;
};

// Along local Y. height is end to end, caps included; below 2 * radius it is
// a sphere. Radius scales with the larger of X and Z, height with Y.
class CapsuleCollider : public Copyable<CapsuleCollider, Collider> {
public:
    float radius() const { return radius_; }  // metres
    void setRadius(float metres) {
        radius_ = metres;
        settingsChanged();
    }
    float height() const { return height_; }  // metres
    void setHeight(float metres) {
        height_ = metres;
        settingsChanged();
    }

    Shape shape() const override { return Shape::Capsule; }
    glm::vec3 dimensions() const override { return {radius_, height_, 0.0f}; }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
