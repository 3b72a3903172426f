#include "app/Options.h"

#include "platform/store/PrefsPaths.h"

#include <CLI/CLI.hpp>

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
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e);
        return code == 0 ? kExitOk : kExitUsage;
    }
    return std::nullopt;
}

}  // namespace app
