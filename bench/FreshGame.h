#pragma once
// A fresh game for the start and play benchmarks: the engine on a scratch
// store with a fake device, the scenes registered, `level` (if given) stored
// as the one to play, no scene loaded yet. The store's folder goes with it.

#include "content/Scenes.h"
#include "level/GameKitHooks.h"
#include "platform/core/Log.h"
#include "platform/device/FakeDevice.h"
#include "platform/runtime/Engine.h"
#include "progress/StoreKeys.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace bench_support {

class FreshGame {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr std::uint64_t kSeed = 1;

    explicit FreshGame(std::optional<int> level) {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("fps-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        installGameKitHooks();
        auto opened = engine::PrefsStore::open(dir_ / "prefs.db");
        std::shared_ptr<engine::PrefsStore> store = opened.takeStore();
        if (level) store->setInt(keys::level, *level);
        engine_ = std::make_unique<engine::Engine>(store, std::make_unique<engine::FakeDevice>(), kSeed);
        capture_ = std::make_unique<engine::LogCapture>(engine_->log());
        content::registerScenes(engine_->world());
    }
    ~FreshGame() {
        capture_.reset();
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    FreshGame(const FreshGame&) = delete;
    FreshGame& operator=(const FreshGame&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::World& world() { return engine_->world(); }
    const engine::World& world() const { return engine_->world(); }
    // The scene built and its first frame played: what a player waits for.
    void start(const std::string& scene) {
        engine_->world().loadSceneNow(scene);
        engine_->tick(kFrame);
    }
    void tick() { engine_->tick(kFrame); }
    // The first warning or error logged so far, or empty.
    std::string firstError() const {
        return capture_->errors().empty() ? std::string() : capture_->errors().front().text;
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::LogCapture> capture_;
};

}  // namespace bench_support
