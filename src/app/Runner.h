#pragma once
// The fps-game program: plans the run (game data, script, store, seed and
// first scene, all checked before the store opens), opens the store, builds
// the engine and the scenes, plays the mode the options ask for on the one
// frame loop (FrameLoop.h), and exits in order (store flushed) on SIGINT or
// SIGTERM.

#include "app/Options.h"

namespace app {

int run(const Options& options);

}  // namespace app
