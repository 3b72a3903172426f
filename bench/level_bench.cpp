// The kill tally's per-frame work beside the search it used to repeat every
// frame, on the level scene's shape: thirty level roots of eight enemies,
// one of them in play.

#include "level/EnemyLeft.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <vector>

using namespace engine;

namespace {

constexpr int kLevels = 30;
constexpr int kEnemiesPerLevel = 8;

struct LevelShape {
    Log log;
    World world{log, 1};
    EnemyLeft* tally = nullptr;

    LevelShape() {
        for (int level = 1; level <= kLevels; ++level) {
            SceneNode& root = world.createNode(fmt::format("Level{}", level));
            root.setActive(level == 1);
            SceneNode& group = world.createNode("Enemies", &root);
            for (int i = 0; i < kEnemiesPerLevel; ++i) world.createNode("Npc", &group).setTag("Flesh");
        }
        SceneNode& hud = world.createNode("EnemyCount");
        tally = &world.createNode("Tally").addComponent<EnemyLeft>();
        tally->finalEnemyShowText = hud.addComponent<Text>();
        tally->enterTotalEnimes = tally->myenemiesleft = kEnemiesPerLevel;
    }
};

// The tally's update on a frame where no enemy changed.
void BM_TallyFrame(benchmark::State& state) {
    LevelShape shape;
    for (auto _ : state) {
        shape.tally->update();
        benchmark::DoNotOptimize(shape.tally->enemiesLeft);
    }
}
BENCHMARK(BM_TallyFrame);

// Baseline: the same update with the search made every frame.
void BM_TallyFrameSearchingEveryFrame(benchmark::State& state) {
    LevelShape shape;
    EnemyLeft& t = *shape.tally;
    for (auto _ : state) {
        const auto found = shape.world.findAllByTag(EnemyLeft::kEnemyTag);
        t.enemies.assign(found.begin(), found.end());
        t.enemiesLeft = static_cast<std::int32_t>(found.size());
        t.finalEnemyShowText->text = fmt::format("{}/{}", t.myenemiesleft, t.enterTotalEnimes);
        benchmark::DoNotOptimize(t.enemiesLeft);
    }
}
BENCHMARK(BM_TallyFrameSearchingEveryFrame);

}  // namespace
