#pragma once
// The real "GamePlay" scene on a scratch store with a fake device, for the
// level benchmarks: built and ticked once on construction; the store's
// folder goes with it. Errors the level logs are collected for the caller.

#include "content/Scenes.h"
#include "level/GameKitHooks.h"
#include "platform/core/Log.h"
#include "platform/device/FakeDevice.h"
#include "platform/runtime/Engine.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace bench_support {

inline constexpr double kFrame = 1.0 / 60.0;

class GamePlayRun {
public:
    GamePlayRun() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("fps-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        installGameKitHooks();
        auto opened = engine::PrefsStore::open(dir_ / "prefs.db");
        engine_ = std::make_unique<engine::Engine>(opened.takeStore(), std::make_unique<engine::FakeDevice>(), 1);
        capture_ = std::make_unique<engine::LogCapture>(engine_->log());
        content::registerScenes(engine_->world());
        engine_->world().loadSceneNow("GamePlay");
        engine_->tick(kFrame);
    }
    ~GamePlayRun() {
        capture_.reset();
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    GamePlayRun(const GamePlayRun&) = delete;
    GamePlayRun& operator=(const GamePlayRun&) = delete;

    engine::World& world() { return engine_->world(); }
    const engine::World& world() const { return engine_->world(); }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->tick(kFrame);
    }
    // The first error logged so far, or empty.
    std::string firstError() const {
        return capture_->errors().empty() ? std::string() : capture_->errors().front().text;
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::LogCapture> capture_;
};

}  // namespace bench_support
