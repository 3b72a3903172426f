/*
 * Sets up the window side of a run before play and writes its output files afterwards. start()
 * leaves front null when there is no window, which ends the run only if a screenshot or recording
 * was asked for; an empty result means carry on. finish() works from whatever start() set up, so
 * with neither a front nor a recorder it does nothing.
 */
#include "app/WindowRun.h"

#include "platform/runtime/Engine.h"
#include "platform/window/Window.h"

#include <fmt/format.h>

using namespace engine;

namespace app {

std::optional<int> WindowRun::start(Engine& engine, OfflineAdScreens& cards, const Options& options,
                                    std::uint64_t seed) {
    if (!options.headless && displayAvailable())
        front = WindowFrontEnd::open(engine, cards, {options.width, options.height},
                                     options.gles ? GlApi::Es : GlApi::Desktop, options.frameTime, !options.mute);
    if (!front) {
        // With both options given, only --screenshot is named in the message.
        const char* needs = options.screenshot ? "--screenshot" : options.record ? "--record" : nullptr;
        if (needs) {
            fmt::print(stderr, "fps-game: {} needs a window: {}\n", needs,
                       options.headless ? "drop --headless" : "no display could be opened");
            return kExitUsage;
        }
        return std::nullopt;
    }
    const WindowInsets& in = options.safeArea;
    front->setDeviceInsets({static_cast<float>(in.left), static_cast<float>(in.top), static_cast<float>(in.right),
                            static_cast<float>(in.bottom)});
    if (options.record) {
        recorder = std::make_unique<Recorder>(*options.record);
        front->setRecorder(recorder.get(), seed);
    }
    return std::nullopt;
}

std::optional<int> WindowRun::finish(Engine& engine, const Options& options) {
    std::optional<int> code;
    if (front && options.screenshot) {
        if (auto error = front->screenshot(*options.screenshot)) {
            fmt::print(stderr, "fps-game: {}\n", *error);
            code = kExitScriptFailed;
        }
    }
    // Still runs after a failed screenshot, so that failure does not cost the recording; either
    // one sets the exit code.
    if (recorder) {
        std::string error;
        if (!recorder->finish(engine, error)) {
            fmt::print(stderr, "fps-game: {}\n", error);
            code = kExitScriptFailed;
        }
    }
    return code;
}

}  // namespace app
