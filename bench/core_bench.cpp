// Frame-loop costs, each beside a plain baseline measured in the same run.

#include "platform/core/World.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <queue>
#include <vector>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Spinner : Component {
    std::uint64_t counter = 0;
    void update() override { benchmark::DoNotOptimize(++counter); }
};

struct Quiet : Component {};

void addSpinners(World& world, int count, std::vector<Component*>* out = nullptr) {
    for (int i = 0; i < count; ++i) {
        auto& c = world.createNode("n").addComponent<Spinner>();
        if (out) out->push_back(&c);
    }
}

// The frame loop's update dispatch over N active components.
void BM_FrameDispatch(benchmark::State& state) {
    Log log;
    World world(log, 1);
    addSpinners(world, static_cast<int>(state.range(0)));
    world.tick(kFrame);  // starts
    for (auto _ : state) world.tick(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameDispatch)->Arg(100)->Arg(1000)->Arg(10000);

// Baseline: a plain loop of virtual calls over the same objects.
void BM_PlainVirtualLoop(benchmark::State& state) {
    Log log;
    World world(log, 1);
    std::vector<Component*> components;
    addSpinners(world, static_cast<int>(state.range(0)), &components);
    world.tick(kFrame);
    for (auto _ : state)
        for (Component* c : components) c->update();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(100)->Arg(1000)->Arg(10000);

// A frame with many components that have no per-frame work: they leave the list.
void BM_FrameWithIdleComponents(benchmark::State& state) {
    Log log;
    World world(log, 1);
    for (int i = 0; i < state.range(0); ++i) world.createNode("idle").addComponent<Quiet>();
    addSpinners(world, 100);
    world.tick(kFrame);
    world.tick(kFrame);
    for (auto _ : state) world.tick(kFrame);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(0)->Arg(10000);

// ---- timed sequences

struct Ticker : Component {
    TimedSequence run(double every) {
        for (;;) co_await wait(every);
    }
};

// Every sequence wakes every frame: cost per wake-up.
void BM_SequenceWake(benchmark::State& state) {
    Log log;
    World world(log, 1);
    for (int i = 0; i < state.range(0); ++i) {
        auto& t = world.createNode("t").addComponent<Ticker>();
        t.startSequence(t.run(kFrame * 0.5));
    }
    world.tick(kFrame);
    for (auto _ : state) world.tick(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SequenceWake)->Arg(1000)->Arg(10000);

// Baseline: a deadline-ordered queue of plain callbacks that re-arm themselves.
void BM_CallbackQueueWake(benchmark::State& state) {
    struct Entry {
        double deadline;
        std::uint64_t order;
        std::function<void()>* callback;
        bool operator>(const Entry& o) const {
            return deadline != o.deadline ? deadline > o.deadline : order > o.order;
        }
    };
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    std::vector<Entry> due;
    std::vector<std::function<void()>> callbacks(static_cast<std::size_t>(state.range(0)));
    double now = 0.0;
    std::uint64_t order = 0;
    std::uint64_t wakes = 0;
    for (auto& cb : callbacks) {
        cb = [&, self = &cb] {
            ++wakes;
            queue.push({now + kFrame * 0.5, order++, self});
        };
        queue.push({now + kFrame * 0.5, order++, &cb});
    }
    for (auto _ : state) {
        now += kFrame;
        due.clear();
        while (!queue.empty() && queue.top().deadline <= now) {
            due.push_back(queue.top());
            queue.pop();
        }
        for (auto& e : due) (*e.callback)();
    }
    benchmark::DoNotOptimize(wakes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CallbackQueueWake)->Arg(1000)->Arg(10000);

// Sleeping sequences cost nothing per frame: the frame time does not grow
// with their number, at time scale 1 or 0. range(1) is the time scale x 100.
void BM_FrameWithSleepers(benchmark::State& state) {
    Log log;
    World world(log, 1);
    for (int i = 0; i < state.range(0); ++i) {
        auto& t = world.createNode("s").addComponent<Ticker>();
        t.startSequence(t.run(1e9));
    }
    addSpinners(world, 100);
    world.setTimeScale(static_cast<double>(state.range(1)) / 100.0);
    world.tick(kFrame);
    for (auto _ : state) world.tick(kFrame);
}
BENCHMARK(BM_FrameWithSleepers)
    ->Args({0, 100})
    ->Args({10000, 100})
    ->Args({20000, 100})
    ->Args({10000, 0})
    ->Args({20000, 0});

// ---- finding by tag

// 100 tagged nodes among a growing crowd of untagged ones.
void BM_FindAllByTag(benchmark::State& state) {
    Log log;
    World world(log, 1);
    for (int i = 0; i < state.range(0); ++i) world.createNode("crowd");
    for (int i = 0; i < 100; ++i) world.createNode("enemy").setTag("Flesh");
    for (auto _ : state) benchmark::DoNotOptimize(world.findAllByTag("Flesh"));
}
BENCHMARK(BM_FindAllByTag)->Arg(10000)->Arg(20000)->Arg(40000);

}  // namespace
