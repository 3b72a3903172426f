#pragma once
// A real World with a PhysicsWorld wired the way the Engine wires it, plus
// small builders for the scenes physics tests need.

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using Journal = std::vector<std::string>;

// Notes "<own node><<other collider's node>" for every onTriggerEnter.
class TriggerRecorder : public engine::Component {
public:
    explicit TriggerRecorder(Journal& journal) : journal_(&journal) {}
    std::function<void(engine::Collider&)> then;  // runs after noting

    void onTriggerEnter(engine::Collider& other) override {
        journal_->push_back(node().name() + "<" + other.node().name());
        if (then) then(other);
    }

private:
    Journal* journal_;
};

class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;  // one fixed step per tick

    PhysicsFixture() {
        world.setPhysics(&physics);
        world.addSystem(physics);
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.tick(kStep);
    }

    engine::SceneNode& node(const std::string& name, glm::vec3 position, engine::SceneNode* parent = nullptr) {
        auto& n = world.createNode(name, parent);
        n.setPosition(position);
        return n;
    }
    engine::BoxCollider& box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f)) {
        auto& c = node(name, position).addComponent<engine::BoxCollider>();
        c.setSize(size);
        return c;
    }
    engine::SphereCollider& sphere(const std::string& name, glm::vec3 position, float radius = 0.5f) {
        auto& c = node(name, position).addComponent<engine::SphereCollider>();
        c.setRadius(radius);
        return c;
    }
    // A dynamic body that only moves as the test tells it to.
    engine::Rigidbody& weightless(engine::SceneNode& n, float mass = 1.0f) {
        auto& rb = n.addComponent<engine::Rigidbody>();
        rb.useGravity = false;
        rb.mass = mass;
        return rb;
    }

    engine::Log log;
    engine::PhysicsWorld physics;  // outlives the world, like the Engine's
    engine::World world{log};
};

}  // namespace physics_test
