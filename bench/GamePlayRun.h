#pragma once
// The real "GamePlay" scene of a fresh game (the stored level left at its
// default), for the level benchmarks: built and ticked once on construction.
// Errors the level logs are collected for the caller.

#include "FreshGame.h"

#include <optional>
#include <string>

namespace bench_support {

inline constexpr double kFrame = FreshGame::kFrame;

class GamePlayRun {
public:
    GamePlayRun() { game_.start("GamePlay"); }

    engine::World& world() { return game_.world(); }
    const engine::World& world() const { return game_.world(); }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) game_.tick();
    }
    // The first error logged so far, or empty.
    std::string firstError() const { return game_.firstError(); }

private:
    FreshGame game_{std::nullopt};
};

}  // namespace bench_support
