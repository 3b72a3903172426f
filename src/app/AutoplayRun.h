#pragma once
// The playtest bot's run (--autoplay): "GamePlay" is built with the stored
// level, then before every frame the bot queues its touches. The run ends
// when the level ends or when the game time allowed (--seconds, default
// kAutoplaySeconds) is spent, and says how it went in one line:
//   autoplay: level N won in T s, health H
//   autoplay: level N lost in T s, health H
//   autoplay: level N not over after T s, health H
// followed by ", pace person" at the person's pace (--pace person); `seed`
// is the run's, which also sets that pace's aim drift.
// Exit 0 when won, kExitAutoplayLost otherwise.

#include "app/Options.h"
#include "app/FrameLoop.h"

#include <cstdint>

namespace engine {
class Engine;
}

namespace app {

inline constexpr double kAutoplaySeconds = 300.0;  // game seconds a level may take

int playAutoplay(engine::Engine& engine, const Options& options, std::uint64_t seed, FrameLoop& loop);

}  // namespace app
