// Navigation: building a level's mesh at load, and a frame of path queries
// (every enemy of the level asking its way to the player), beside a frame of
// line-of-sight rays for the same pairs; and a frame of N enemies walking
// their ways to a player on the run, re-plans included.
#include "content/levels/LevelLibrary.h"
#include "content/levels/LevelNavigation.h"
#include "platform/core/World.h"
#include "platform/kits/PathWalker.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace {

const content::LevelData& level(benchmark::State& state) {
    return content::levelLibrary()[static_cast<std::size_t>(state.range(0) - 1)];
}

void BM_NavMeshBuildOfALevel(benchmark::State& state) {
    const content::LevelData& l = level(state);
    for (auto _ : state) {
        auto mesh = content::buildLevelNavMesh(l);
        benchmark::DoNotOptimize(mesh.get());
    }
}
BENCHMARK(BM_NavMeshBuildOfALevel)->Arg(1)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_PathQueriesOfAFrame(benchmark::State& state) {
    const content::LevelData& l = level(state);
    auto mesh = content::buildLevelNavMesh(l);
    std::vector<glm::vec3> corners;
    for (auto _ : state) {
        for (const auto& e : l.enemies) {
            bool found = mesh->findPath(e.position, l.spawn, corners);
            benchmark::DoNotOptimize(found);
        }
    }
    state.counters["queries"] = static_cast<double>(l.enemies.size());
}
BENCHMARK(BM_PathQueriesOfAFrame)->Arg(1)->Arg(15)->Arg(30)->Unit(benchmark::kMicrosecond);

// The same pairs as rays through the level's colliders.
void BM_SightRaysOfAFrame(benchmark::State& state) {
    const content::LevelData& l = level(state);
    engine::Log log;
    engine::PhysicsWorld physics;
    engine::World world{log};
    world.setPhysics(&physics);
    world.addSystem(physics);
    for (const engine::NavBox& b : content::levelNavInput(l).solids) {
        auto& n = world.createNode("Solid");
        n.setPosition(b.centre);
        n.setRotation(b.rotation);
        n.addComponent<engine::BoxCollider>().setSize(b.size);
    }
    world.tick(0.02);
    engine::RaycastHit hit;
    const glm::vec3 eyes{0.0f, 1.6f, 0.0f};
    for (auto _ : state) {
        for (const auto& e : l.enemies) {
            bool blocked = physics.linecast(e.position + eyes, l.spawn + eyes, hit);
            benchmark::DoNotOptimize(blocked);
        }
    }
}
BENCHMARK(BM_SightRaysOfAFrame)->Arg(1)->Arg(15)->Arg(30)->Unit(benchmark::kMicrosecond);

// N enemies on level 15 chase a player running a circle round the spawn
// point at 5 m/s: each walker re-plans as the goal moves away from its path's
// end or the path ages. One iteration is one 60 Hz frame of every walker.
void BM_EnemiesWalkingAFrame(benchmark::State& state) {
    constexpr float kFrame = 1.0f / 60.0f;
    constexpr float kRunRadius = 8.0f;     // metres
    constexpr float kRunSpeed = 5.0f;      // metres per second
    constexpr float kChaseSpeed = 3.5f;    // the raiders' default
    constexpr float kStopDistance = 1.2f;  // metres short of the player
    constexpr float kCentre = 0.9f;        // metres from the feet to the node
    const content::LevelData& l = content::levelLibrary()[14];
    engine::Log log;
    engine::PhysicsWorld physics;
    engine::World world{log};
    world.setPhysics(&physics);
    world.addSystem(physics);
    engine::SceneNode& root = world.createNode("Level");
    root.setActive(false);
    auto& surface = root.addComponent<engine::NavMeshSurface>();
    content::LevelNavInput in = content::levelNavInput(l);
    // Walkers stand on the level's solid boxes, as in a built level.
    for (const engine::NavBox& b : in.solids) {
        engine::SceneNode& solid = world.createNode("Solid", &root);
        solid.setPosition(b.centre);
        solid.setRotation(b.rotation);
        solid.addComponent<engine::BoxCollider>().setSize(b.size);
    }
    surface.solids = std::move(in.solids);
    surface.keepOut = std::move(in.keepOut);
    root.setActive(true);
    const engine::NavMesh& mesh = *surface.mesh();

    // Spread over the level on a spiral of walkable points.
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::SceneNode*> bodies;
    std::vector<engine::PathWalker> walkers(static_cast<std::size_t>(count));
    for (int i = 0; bodies.size() < walkers.size() && i < 100 * count; ++i) {
        const float angle = static_cast<float>(i) * 2.4f;
        const float reach = 4.0f + 0.5f * static_cast<float>(i % 40);
        glm::vec3 feet;
        if (!mesh.nearestWalkable(l.spawn + glm::vec3(std::cos(angle) * reach, 0.0f, std::sin(angle) * reach), 2.0f,
                                  feet))
            continue;
        auto& n = world.createNode("Enemy");
        n.setPosition(feet + glm::vec3(0.0f, kCentre, 0.0f));
        bodies.push_back(&n);
    }
    walkers.resize(bodies.size());

    float clock = 0.0f;
    std::int64_t frames = 0;
    for (auto _ : state) {
        clock += kFrame;
        const float a = clock * kRunSpeed / kRunRadius;
        const glm::vec3 player = l.spawn + glm::vec3(std::cos(a) * kRunRadius, 1.0f, std::sin(a) * kRunRadius);
        for (std::size_t i = 0; i < bodies.size(); ++i)
            walkers[i].walk(*bodies[i], player, kChaseSpeed, kFrame, kStopDistance);
        ++frames;
    }
    int plans = 0;
    for (const auto& w : walkers) plans += w.plans();
    state.counters["walkers"] = static_cast<double>(bodies.size());
    state.counters["plans/frame"] = frames > 0 ? static_cast<double>(plans) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_EnemiesWalkingAFrame)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
