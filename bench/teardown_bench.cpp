// Bulk changes of many nodes at once: unloading a scene, switching a subtree
// off and on, destroying nodes by tag, before their start, or with colliders.
// Each is measured at n and 4n beside creating the same nodes, its baseline:
// the cost per node should not grow with n.

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kRestOfTheScene = 100;  // updating nodes made after the crowd, so it is not at the list's end

struct Spinner : Component {
    std::uint64_t counter = 0;
    void update() override { benchmark::DoNotOptimize(++counter); }
};

// Reported as time per node ("per_node", seconds).
void perNode(benchmark::State& state) {
    state.counters["per_node"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A world of its own per iteration, made and dropped outside the timing.
struct FreshWorld {
    Log log;
    std::unique_ptr<World> world;
    World& make() {
        world = std::make_unique<World>(log, 1);
        return *world;
    }
};

// A crowd of n updating nodes under one root, then the rest of the scene.
SceneNode& crowd(World& world, int n, const char* tag = nullptr) {
    auto& root = world.createNode("Crowd");
    for (int i = 0; i < n; ++i) {
        auto& node = world.createNode("member", tag ? nullptr : &root);
        if (tag) node.setTag(tag);
        node.addComponent<Spinner>();
    }
    for (int i = 0; i < kRestOfTheScene; ++i) world.createNode("rest").addComponent<Spinner>();
    return root;
}

void BM_CreateUpdatingNodes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            Log log;
            World world(log, 1);
            state.ResumeTiming();
            crowd(world, n);
            world.tick(kFrame);  // their starts
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    perNode(state);
}
BENCHMARK(BM_CreateUpdatingNodes)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_UnloadScene(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Log log;
    World world(log, 1);
    world.registerScene("Crowded", [n](World& w) { crowd(w, n); });
    world.registerScene("Empty", [](World&) {});
    for (auto _ : state) {
        state.PauseTiming();
        world.loadSceneNow("Crowded");
        world.tick(kFrame);
        state.ResumeTiming();
        world.loadSceneNow("Empty");
        world.tick(kFrame);
    }
    perNode(state);
}
BENCHMARK(BM_UnloadScene)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_DeactivateSubtree(benchmark::State& state) {
    Log log;
    World world(log, 1);
    SceneNode& root = crowd(world, static_cast<int>(state.range(0)));
    world.tick(kFrame);
    for (auto _ : state) {
        root.setActive(false);
        world.tick(kFrame);
        state.PauseTiming();
        root.setActive(true);
        world.tick(kFrame);
        state.ResumeTiming();
    }
    perNode(state);
}
BENCHMARK(BM_DeactivateSubtree)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ReactivateSubtree(benchmark::State& state) {
    Log log;
    World world(log, 1);
    SceneNode& root = crowd(world, static_cast<int>(state.range(0)));
    world.tick(kFrame);
    for (auto _ : state) {
        state.PauseTiming();
        root.setActive(false);
        world.tick(kFrame);
        state.ResumeTiming();
        root.setActive(true);
        world.tick(kFrame);
    }
    perNode(state);
}
BENCHMARK(BM_ReactivateSubtree)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_DestroyByTag(benchmark::State& state) {
    FreshWorld fresh;
    for (auto _ : state) {
        state.PauseTiming();
        World& world = fresh.make();
        crowd(world, static_cast<int>(state.range(0)), "Enemy");
        world.tick(kFrame);
        state.ResumeTiming();
        for (SceneNode* n : world.findAllByTag("Enemy")) n->destroy();
        world.tick(kFrame);
    }
    perNode(state);
}
BENCHMARK(BM_DestroyByTag)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Made and destroyed in the same frame, so still waiting for their start
// when the end of the frame tears them down. The making is not timed.
void BM_DestroyBeforeStart(benchmark::State& state) {
    struct Maker : Component {
        benchmark::State* state = nullptr;
        int count = 0;
        void update() override {
            state->PauseTiming();
            std::vector<SceneNode*> made;
            for (int i = 0; i < count; ++i) {
                made.push_back(&world().createNode("member", &node()));
                made.back()->addComponent<Spinner>();
            }
            state->ResumeTiming();
            for (SceneNode* n : made) n->destroy();
        }
    };
    Log log;
    World world(log, 1);
    crowd(world, 0);
    auto& maker = world.createNode("Maker").addComponent<Maker>();
    maker.state = &state;
    maker.count = static_cast<int>(state.range(0));
    for (auto _ : state) world.tick(kFrame);
    perNode(state);
}
BENCHMARK(BM_DestroyBeforeStart)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// ---- colliders

struct PhysicsScene {
    Log log;
    PhysicsWorld physics;
    World world{log, 1};
    PhysicsScene() {
        world.setPhysics(&physics);
        world.addSystem(physics);
    }
    // Static crates on a grid, one node each, under a level root.
    SceneNode& crates(int n) {
        auto& level = world.createNode("Level");
        for (int i = 0; i < n; ++i) {
            auto& c = world.createNode("Crate", &level);
            c.setLocalPosition({3.0f * float(i % 100), 0.75f, 3.0f * float(i / 100)});
            c.addComponent<BoxCollider>().setSize(glm::vec3(1.5f));
        }
        return level;
    }
};

void BM_CreateColliders(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            PhysicsScene s;
            state.ResumeTiming();
            s.crates(n);
            s.world.tick(0.02);  // placed by the physics step
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    perNode(state);
}
BENCHMARK(BM_CreateColliders)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_DestroyColliders(benchmark::State& state) {
    std::unique_ptr<PhysicsScene> s;
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        s = std::make_unique<PhysicsScene>();
        SceneNode& level = s->crates(static_cast<int>(state.range(0)));
        s->world.tick(0.02);
        state.ResumeTiming();
        // One by one, as a level's pickups and crates go. A frame too short
        // for a fixed step tears them down; the next step is Bullet's turn.
        for (SceneNode* n : level.children()) n->destroy();
        s->world.tick(0.0);
        s->world.tick(0.02);
    }
    perNode(state);
}
BENCHMARK(BM_DestroyColliders)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
