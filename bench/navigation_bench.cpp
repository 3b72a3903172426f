// Navigation: building a level's mesh at load, and a frame of path queries
// (every enemy of the level asking its way to the player), beside a frame of
// line-of-sight rays for the same pairs.
#include "content/levels/LevelLibrary.h"
#include "content/levels/LevelNavigation.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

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

}  // namespace
