// The level scene's idle frame as the enemy group grows: the real GamePlay
// build, level 1, its soldier copied into a grid; with some of them standing
// inside the ledge's approach trigger (nine, or all of eight) or none.
#include "GamePlayRun.h"

#include "content/LevelCombat.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Collider.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int kWarmUpFrames = 10;
constexpr float kGridSpacing = 2.0f;      // metres between enemies
constexpr float kEnemyStandHeight = 0.9f;  // capsule centre above the ground
constexpr int kInTrigger = 9;              // enemies placed inside the approach zone (all of 8)

class LevelFrame {
public:
    LevelFrame(int enemies, bool someInTrigger) {
        engine::World& world = run_.world();

        engine::SceneNode* group = world.findByName("Enemies");
        engine::SceneNode* soldier = group ? group->child("Npc1") : nullptr;
        engine::SceneNode* approach = world.findByName("Approach");
        if (!group || !soldier || !approach) {
            problem_ = "the level has no Enemies/Npc1 or Approach";
            return;
        }
        int have = static_cast<int>(group->children().size());
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(enemies))));
        for (int i = 0; have < enemies; ++i, ++have) {
            auto& copy = world.instantiate(*soldier, group);
            copy.setPosition({kGridSpacing * float(i % side - side / 2), kEnemyStandHeight,
                              kGridSpacing * float(i / side - side / 2) + 1.0f});
        }
        // Level 1's tutorial keeps its enemies' eyes shut until its Aim panel:
        // here they see and act from the first frame, as in any other level.
        for (engine::SceneNode* enemy : group->children())
            if (engine::SceneNode* eyes = enemy->child(content::kEyesNode)) eyes->setActive(true);
        if (someInTrigger) {
            const glm::vec3 centre = approach->position();
            const int inside = std::min<int>(kInTrigger, static_cast<int>(group->children().size()));
            for (int i = 0; i < inside; ++i)
                group->children()[static_cast<std::size_t>(i)]->setPosition(
                    {centre.x + float(i % 3 - 1), kEnemyStandHeight, centre.z + float(i / 3 - 1)});
        }
        run_.tick(kWarmUpFrames);
        problem_ = run_.firstError();
        // The zone switches the ledge's climbing trigger on when entered.
        engine::SceneNode* climb = world.findByName("ClimbTrigger");
        const auto* climbZone = climb ? climb->getComponent<engine::Collider>() : nullptr;
        if (someInTrigger && !(climbZone && climbZone->enabled())) problem_ = "nobody entered the approach zone";
    }
    const std::string& problem() const { return problem_; }
    void tick() { run_.tick(); }

private:
    bench_support::GamePlayRun run_;
    std::string problem_;
};

void levelFrame(benchmark::State& state, bool someInTrigger) {
    LevelFrame level(static_cast<int>(state.range(0)), someInTrigger);
    if (!level.problem().empty()) {
        state.SkipWithError(level.problem().c_str());
        return;
    }
    for (auto _ : state) level.tick();
}

void BM_LevelFrameIdle(benchmark::State& state) { levelFrame(state, false); }
BENCHMARK(BM_LevelFrameIdle)->Arg(8)->Arg(32)->Arg(128)->Arg(512);

void BM_LevelFrameNineInTrigger(benchmark::State& state) { levelFrame(state, true); }
BENCHMARK(BM_LevelFrameNineInTrigger)->Arg(8)->Arg(32)->Arg(128)->Arg(512);

}  // namespace
