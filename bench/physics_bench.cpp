// Physics: what a query costs as the level grows (every query first picks up
// hand-moved colliders), and what a fixed step costs with bodies and triggers.
#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

struct Scene {
    engine::Log log;
    engine::PhysicsWorld physics;
    engine::World world{log};

    Scene() {
        world.setPhysics(&physics);
        world.addSystem(physics);
    }

    // Crates on a grid under one level root, as the game's levels are built.
    void crates(int count) {
        auto& level = world.createNode("Level");
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        for (int i = 0; i < count; ++i) {
            auto& n = world.createNode("Crate", &level);
            n.setLocalPosition({3.0f * float(i % side), 0.75f, 3.0f * float(i / side)});
            n.addComponent<engine::BoxCollider>().setSize(glm::vec3(1.5f));
        }
    }
};

void BM_RaycastAmongStaticColliders(benchmark::State& state) {
    Scene s;
    s.crates(static_cast<int>(state.range(0)));
    s.world.tick(0.02);
    engine::RaycastHit hit;
    for (auto _ : state) {
        bool found = s.physics.raycast({-5.0f, 0.75f, 0.0f}, {1.0f, 0.0f, 0.1f}, hit);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_RaycastAmongStaticColliders)->Arg(16)->Arg(256)->Arg(1024);

void BM_StepWithFallingBodies(benchmark::State& state) {
    Scene s;
    s.crates(256);
    auto& floor = s.world.createNode("Floor");
    floor.setPosition({0.0f, -0.5f, 0.0f});
    floor.addComponent<engine::BoxCollider>().setSize({200.0f, 1.0f, 200.0f});
    for (int i = 0; i < state.range(0); ++i) {
        auto& n = s.world.createNode("Ball");
        n.setPosition({1.5f + 3.0f * float(i % 10), 5.0f + float(i / 10), 1.5f});
        n.addComponent<engine::SphereCollider>().setRadius(0.4f);
        n.addComponent<engine::Rigidbody>();
    }
    for (auto _ : state) s.world.tick(0.02);
}
BENCHMARK(BM_StepWithFallingBodies)->Arg(10)->Arg(100);

void BM_StepWithTriggers(benchmark::State& state) {
    Scene s;
    s.crates(256);
    for (int i = 0; i < state.range(0); ++i) {
        auto& n = s.world.createNode("Zone");
        n.setPosition({3.0f * float(i), 0.0f, 3.0f});
        auto& zone = n.addComponent<engine::BoxCollider>();
        zone.setTrigger(true);
        zone.setSize(glm::vec3(4.0f));
    }
    for (auto _ : state) s.world.tick(0.02);
}
BENCHMARK(BM_StepWithTriggers)->Arg(1)->Arg(32);

}  // namespace
