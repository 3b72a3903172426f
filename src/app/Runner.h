#pragma once
// The fps-game program: opens the store, builds the engine and the scenes,
// drives the frame loop in the mode the options ask for, and exits in order
// (store flushed) on SIGINT or SIGTERM.

#include "app/Options.h"

namespace app {

int run(const Options& options);

}  // namespace app
