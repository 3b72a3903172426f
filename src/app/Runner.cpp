#include "app/Runner.h"

#include "app/AutoplayRun.h"
#include "app/FrameLoop.h"
#include "app/NumberText.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/WindowRun.h"
#include "content/Scenes.h"
#include "content/levels/LevelLibrary.h"
#include "content/scenes/ScreenLibrary.h"
#include "content/weapons/WeaponTable.h"
#include "level/GameKitHooks.h"
#include "platform/ads/OfflineAdScreens.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/Wav.h"
#include "platform/device/FakeDevice.h"
#include "platform/device/SystemDevice.h"
#include "platform/runtime/Engine.h"
#include "platform/store/PrefsPaths.h"
#include "platform/store/PrefsValue.h"
#include "platform/ui/ScreenSpace.h"
#include "progress/StoreKeys.h"

#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <variant>

using namespace engine;
namespace fs = std::filesystem;

namespace app {

namespace {

volatile std::sig_atomic_t gStop = 0;

extern "C" void onStopSignal(int) { gStop = 1; }

void installSignalHandlers() {
    struct sigaction sa{};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

bool stopRequested() { return gStop != 0; }

void printLine(LogLevel level, std::string_view text) {
    if (level == LogLevel::Info) {
        fmt::print("{}\n", text);
    } else {
        fmt::print("{}: {}\n", logLevelName(level), text);
    }
    std::fflush(stdout);
}

// A scenario without --store plays on a fresh store that is removed afterwards.
struct ScratchDir {
    fs::path path;
    ScratchDir() {
        std::random_device rd;
        path = fs::temp_directory_path() / fmt::format("fps-game-script-{:08x}", rd());
        fs::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Where a script line that could not be read is reported.
std::string scriptPlace(const std::string& file, int line) {
    return line > 0 ? fmt::format("{}:{}", file, line) : file;
}

// Everything a run needs that can be checked or chosen before the store opens.
struct RunPlan {
    Options options;
    std::vector<ScriptCommand> script;
    std::unique_ptr<ScratchDir> scratch;  // the fresh store of a scenario or the bot
    fs::path storePath;
    std::uint64_t seed = 0;
    std::string firstScene;
};

// Checks the game data and the command line, reads the script, and chooses
// the store, the seed and the first scene; an exit code when the run cannot go ahead.
std::variant<RunPlan, int> planRun(const Options& given) {
    RunPlan plan;
    plan.options = given;
    Options& options = plan.options;

    // The weapon table, every level file and every screen file are read and
    // checked before anything else happens; the level reader checks enemies'
    // weapons against the table.
    try {
        content::weaponTable();
        content::levelLibrary();
        content::screenLibrary();
    } catch (const content::DataFileError& error) {
        fmt::print(stderr, "fps-game: game data: {}\n", error.what());
        return kExitLevelData;
    }

    // Everything the command line names is checked before the store opens,
    // so a bad script never takes the store from a running copy.
    if (options.script) {
        auto parsed = loadScript(*options.script);
        if (auto* error = std::get_if<ScriptError>(&parsed)) {
            fmt::print(stderr, "fps-game: {}: {}\n", scriptPlace(*options.script, error->line), error->message);
            return kExitUsage;
        }
        plan.script = std::move(std::get<std::vector<ScriptCommand>>(parsed));
        // A recording replays at the frame time it was played at, like its seed.
        if (auto frameTime = scriptFrameTime(plan.script)) options.frameTime = *frameTime;
    }

    if (options.headless && (options.screenshot || options.record)) {
        fmt::print(stderr, "fps-game: {} needs a window: drop --headless\n",
                   options.screenshot ? "--screenshot" : "--record");
        return kExitUsage;
    }

    if (options.store) {
        plan.storePath = *options.store;
    } else if (options.script || options.autoplay) {
        // The bot, like a scenario, plays a fresh player's game unless told otherwise.
        plan.scratch = std::make_unique<ScratchDir>();
        plan.storePath = plan.scratch->path / "prefs.db";
    } else {
        plan.storePath = defaultStorePath();
    }

    std::optional<std::uint64_t> chosenSeed = options.seed;
    if (auto fromScript = scriptSeed(plan.script)) chosenSeed = fromScript;
    // A scenario is a regression test: without a seed of its own it still plays
    // the same fight every run. A plain run takes a fresh one.
    if (!chosenSeed && options.script) chosenSeed = kScriptDefaultSeed;
    plan.seed = chosenSeed ? *chosenSeed : std::random_device{}();

    // Checked by parseOptions; a chosen level, or the bot, plays in the level scene.
    plan.firstScene =
        options.startScene ? *options.startScene : (options.level || options.autoplay) ? "GamePlay" : "Gate";
    return plan;
}

// Scripts need a device they can steer; a plain run uses the real one.
std::unique_ptr<Device> deviceFor(const Options& options) {
    if (!options.script) return std::make_unique<SystemDevice>();
    auto fake = std::make_unique<FakeDevice>();
    fake->setNetworkReachable(true);
    return fake;
}

int playScript(Engine& engine, const RunPlan& plan, FrameLoop& loop) {
    const Options& options = plan.options;
    ScriptPlayer player(engine, options.frameTime, plan.firstScene);
    const auto failure = player.play(plan.script, loop);
    if (failure && failure->interrupted) {
        fmt::print("script interrupted at line {}\n", failure->line);
        return kExitScriptFailed;
    }
    if (failure) {
        fmt::print(stderr, "{}: {}\n", scriptPlace(*options.script, failure->line), failure->message);
        fmt::print("script failed at line {}: {}\n", failure->line, failure->message);
        return kExitScriptFailed;
    }
    fmt::print("script passed: {}\n", *options.script);
    return kExitOk;
}

// The mode the options ask for, its frames on the loop. `headless` is the
// loop's host when there is no window.
int playMode(Engine& engine, const RunPlan& plan, FrameLoop& loop, HeadlessHost& headless, bool windowed) {
    const Options& options = plan.options;
    if (options.script) return playScript(engine, plan, loop);
    // A window's frames keep real time, as a person plays them.
    if (windowed) loop.host().setPaced(true);
    if (options.autoplay) return playAutoplay(engine, options, plan.seed, loop);

    // Headless, --seconds runs as fast as it goes; an endless run keeps real
    // time, at the fixed frame time only when --headless asks for it.
    if (!windowed && !options.seconds) headless.keepRealTime(!options.headless);
    loop.host().loadFirstScene(plan.firstScene);
    if (options.seconds) {
        loop.run({.frames = framesFor(*options.seconds, options.frameTime)});
    } else {
        loop.run({.done = [&] { return engine.device().quitRequested(); }});
    }
    return kExitOk;
}

}  // namespace

namespace {

// The generated clips as WAV files, to listen to and to look at.
int dumpSounds(const std::filesystem::path& dir) {
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    for (const auto& clip : engine::clips::generateAll()) {
        const auto file = dir / (clip.name + ".wav");
        if (!engine::writeWav(file, clip.samples, engine::clips::kSampleRate)) {
            printLine(LogLevel::Error, fmt::format("cannot write {}", file.string()));
            return kExitUsage;
        }
    }
    return kExitOk;
}

}  // namespace

int run(const Options& given) {
    if (given.dumpSounds) return dumpSounds(*given.dumpSounds);
    installSignalHandlers();
    auto planned = planRun(given);
    if (const int* code = std::get_if<int>(&planned)) return *code;
    const RunPlan& plan = std::get<RunPlan>(planned);
    const Options& options = plan.options;

    // The store speaks before the engine's log exists and after it is gone:
    // lines wait for the log until it is up, and print directly afterwards.
    std::vector<LogLine> earlyStoreLines;
    bool engineDone = false;
    auto opened = PrefsStore::open(plan.storePath, [&](LogLevel level, std::string_view line) {
        if (engineDone) {
            printLine(level, line);
        } else {
            earlyStoreLines.push_back(LogLine{level, std::string(line)});
        }
    });
    if (!opened.ok()) {
        const auto& error = opened.error();
        fmt::print(stderr, "fps-game: {}\n", error.message);
        return error.kind == OpenError::Locked ? kExitStoreLocked : kExitStoreUnavailable;
    }

    installGameKitHooks();
    int exitCode = kExitOk;
    std::shared_ptr<PrefsStore> store = opened.takeStore();
    if (options.level) store->setInt(keys::level, *options.level);
    {
        Engine engine(store, deviceFor(options), plan.seed);
        engine.log().addSink([verbose = options.verbose](LogLevel level, std::string_view text) {
            if (level != LogLevel::Debug || verbose) printLine(level, text);
        });
        for (const auto& line : earlyStoreLines) engine.log().write(line.level, line.text);
        content::registerScenes(engine.world());

        // The ad cards are on the screen headless too, so the person's mouse
        // and keys meet them the same way with and without a window.
        OfflineAdScreens& cards = OfflineAdScreens::build(engine.world(), engine.ads(), ScreenSpace{}.reference);
        WindowRun window;
        if (auto code = window.start(engine, cards, options, plan.seed)) return *code;
        HeadlessHost headless(engine, options.frameTime, &cards);
        ScriptHost& host = window.front ? static_cast<ScriptHost&>(*window.front) : headless;
        FrameLoop loop(host, [&] { return stopRequested() || window.closed(); });

        exitCode = playMode(engine, plan, loop, headless, window.front != nullptr);
        if (auto code = window.finish(engine, options); code && exitCode == kExitOk) exitCode = *code;

    }  // the engine tears the scene down and flushes the store here
    engineDone = true;

    // The final flush: what it cannot write is lost.
    const bool saved = store->flush();
    if (options.printStore) {
        if (const auto entries = store->savedEntries()) {
            for (const auto& entry : *entries) fmt::print("{}\n", formatEntry(entry));
        } else {
            printLine(LogLevel::Error, fmt::format("prefs store {} cannot be read back", plan.storePath.string()));
        }
    }
    store.reset();  // reports the changes lost
    return saved ? exitCode : kExitStoreChangesLost;
}

}  // namespace app
