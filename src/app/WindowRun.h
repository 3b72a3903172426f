#pragma once
// The window side of a run: whether there is one, its recorder, and what it
// leaves behind at exit (the screenshot, the recording).

#include "app/Options.h"
#include "app/Recorder.h"
#include "app/WindowFrontEnd.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {
class Engine;
class OfflineAdScreens;
}  // namespace engine

namespace app {

struct WindowRun {
    std::unique_ptr<WindowFrontEnd> front;  // null: headless
    std::unique_ptr<Recorder> recorder;

    // Opens the window unless the run is headless or no display can be had;
    // an exit code when the options need a window and there is none.
    std::optional<int> start(engine::Engine& engine, engine::OfflineAdScreens& cards, const Options& options,
                             std::uint64_t seed);
    bool closed() const { return front && front->closeRequested(); }
    // Saves the screenshot and the recording; an exit code when either failed.
    std::optional<int> finish(engine::Engine& engine, const Options& options);
};

}  // namespace app
