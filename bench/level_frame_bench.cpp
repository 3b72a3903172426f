// The level scene's idle frame as the enemy group grows: the real GamePlay
// build, level 1, its soldier copied into a grid; with some of them standing
// inside the ledge's approach trigger (nine, or all of eight) or none.
#include "content/Scenes.h"
#include "level/GameKitHooks.h"
#include "platform/core/SceneNode.h"
#include "platform/device/FakeDevice.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 10;
constexpr float kGridSpacing = 2.0f;      // metres between enemies
constexpr float kEnemyStandHeight = 0.9f;  // capsule centre above the ground
constexpr int kInTrigger = 9;              // enemies placed inside the approach zone (all of 8)

class LevelFrame {
public:
    LevelFrame(int enemies, bool someInTrigger) {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("fps-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        installGameKitHooks();
        auto opened = engine::PrefsStore::open(dir_ / "prefs.db");
        auto device = std::make_unique<engine::FakeDevice>();
        engine_ = std::make_unique<engine::Engine>(opened.takeStore(), std::move(device), 1);
        capture_ = std::make_unique<engine::LogCapture>(engine_->log());
        engine::World& world = engine_->world();
        content::registerScenes(world);
        world.loadSceneNow("GamePlay");
        engine_->tick(kFrame);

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
        if (someInTrigger) {
            const glm::vec3 centre = approach->position();
            const int inside = std::min<int>(kInTrigger, static_cast<int>(group->children().size()));
            for (int i = 0; i < inside; ++i)
                group->children()[static_cast<std::size_t>(i)]->setPosition(
                    {centre.x + float(i % 3 - 1), kEnemyStandHeight, centre.z + float(i / 3 - 1)});
        }
        for (int i = 0; i < kWarmUpFrames; ++i) engine_->tick(kFrame);
        if (!capture_->errors().empty()) problem_ = capture_->errors().front().text;
        // The zone switches the ledge's climbing trigger on when entered.
        engine::SceneNode* climb = world.findByName("ClimbTrigger");
        const auto* climbZone = climb ? climb->getComponent<engine::Collider>() : nullptr;
        if (someInTrigger && !(climbZone && climbZone->enabled())) problem_ = "nobody entered the approach zone";
    }
    ~LevelFrame() {
        capture_.reset();
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    const std::string& problem() const { return problem_; }
    void tick() { engine_->tick(kFrame); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::LogCapture> capture_;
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
