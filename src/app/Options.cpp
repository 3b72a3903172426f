#include "app/Options.h"

#include "platform/store/PrefsPaths.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace app {

std::optional<int> parseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"fps-game: a level-based first-person shooter"};
    cli.add_flag("--headless", out.headless, "Run without a window, at a fixed frame time");
    cli.add_option("--seconds", out.seconds, "Run this many seconds of game frames, then exit")
        ->check(CLI::PositiveNumber);
    cli.add_option("--store", out.store, "Store file (default: $XDG_DATA_HOME/fps-game/prefs.db)")
        ->check([](const std::string& path) { return engine::storePathProblem(path).value_or(""); });
    cli.add_option("--seed", out.seed, "Seed of the random source");
    cli.add_option("--start-scene", out.startScene, "Start in this scene instead of the first");
    cli.add_flag("--print-store", out.printStore, "Print every stored key at exit");
    cli.add_option("--script", out.script, "Play a scenario file and check its expectations")
        ->check(CLI::ExistingFile);
    cli.add_option("--frame-time", out.frameTime, "Seconds per frame in headless runs (default 1/60)")
        ->check(CLI::Range(0.001, 0.25));
    std::string size;
    cli.add_option("--size", size, "Window size WxH in pixels (default 1280x720)")
        ->check([](const std::string& v) -> std::string {
            int w = 0, h = 0;
            char x = 0, extra = 0;
            if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < 320 || h < 240 ||
                w > 8192 || h > 8192)
                return "expects WxH, each from 320x240 to 8192x8192";
            return {};
        });
    cli.add_option("--screenshot", out.screenshot, "Save the last frame as a PNG at exit (window runs)");
    cli.add_option("--record", out.record, "Write what the person did in the window as a scenario");
    cli.add_flag("--mute", out.mute, "Play no sound");
    try {
        cli.parse(argc, argv);
        if (!size.empty()) std::sscanf(size.c_str(), "%dx%d", &out.width, &out.height);
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e);
        return code == 0 ? kExitOk : kExitUsage;
    }
    return std::nullopt;
}

}  // namespace app
