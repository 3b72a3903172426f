#include "app/Runner.h"

#include "app/AutoplayRun.h"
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
#include "platform/device/FakeDevice.h"
#include "platform/device/SystemDevice.h"
#include "platform/runtime/Engine.h"
#include "platform/store/PrefsPaths.h"
#include "platform/store/PrefsValue.h"
#include "platform/ui/ScreenSpace.h"
#include "progress/StoreKeys.h"

#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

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

int playScript(Engine& engine, const Options& options, const std::string& firstScene,
               const std::vector<ScriptCommand>& commands, ScriptHost& host, const std::function<bool()>& stop) {
    ScriptPlayer player(engine, options.frameTime, firstScene);
    player.setHost(host);
    const auto failure = player.play(commands, stop);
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

void runPaced(Engine& engine, const Options& options) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration<double>(options.frameTime);
    auto last = Clock::now();
    while (!stopRequested() && !engine.device().quitRequested()) {
        const auto now = Clock::now();
        const double dt = options.headless ? options.frameTime : std::chrono::duration<double>(now - last).count();
        last = now;
        engine.tick(dt);
        std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(frame));
    }
}

}  // namespace

int run(const Options& given) {
    installSignalHandlers();
    Options options = given;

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
    std::vector<ScriptCommand> script;
    if (options.script) {
        auto parsed = loadScript(*options.script);
        if (auto* error = std::get_if<ScriptError>(&parsed)) {
            fmt::print(stderr, "fps-game: {}: {}\n", scriptPlace(*options.script, error->line), error->message);
            return kExitUsage;
        }
        script = std::move(std::get<std::vector<ScriptCommand>>(parsed));
        // A recording replays at the frame time it was played at, like its seed.
        if (auto frameTime = scriptFrameTime(script)) options.frameTime = *frameTime;
    }

    if (options.headless && (options.screenshot || options.record)) {
        fmt::print(stderr, "fps-game: {} needs a window: drop --headless\n",
                   options.screenshot ? "--screenshot" : "--record");
        return kExitUsage;
    }

    std::optional<ScratchDir> scratch;
    fs::path storePath;
    if (options.store) {
        storePath = *options.store;
    } else if (options.script || options.autoplay) {
        // The bot, like a scenario, plays a fresh player's game unless told otherwise.
        scratch.emplace();
        storePath = scratch->path / "prefs.db";
    } else {
        storePath = defaultStorePath();
    }

    // The store speaks before the engine's log exists and after it is gone:
    // lines wait for the log until it is up, and print directly afterwards.
    std::vector<LogLine> earlyStoreLines;
    bool engineDone = false;
    auto opened = PrefsStore::open(storePath, [&](LogLevel level, std::string_view line) {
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

    // Scripts need a device they can steer; a plain run uses the real one.
    std::unique_ptr<Device> device;
    if (options.script) {
        auto fake = std::make_unique<FakeDevice>();
        fake->setNetworkReachable(true);
        device = std::move(fake);
    } else {
        device = std::make_unique<SystemDevice>();
    }
    std::optional<std::uint64_t> chosenSeed = options.seed;
    if (auto fromScript = scriptSeed(script)) chosenSeed = fromScript;
    // A scenario is a regression test: without a seed of its own it still plays
    // the same fight every run. A plain run takes a fresh one.
    if (!chosenSeed && options.script) chosenSeed = kScriptDefaultSeed;
    const std::uint64_t seed = chosenSeed ? *chosenSeed : std::random_device{}();

    installGameKitHooks();
    int exitCode = kExitOk;
    std::shared_ptr<PrefsStore> store = opened.takeStore();
    if (options.level) store->setInt(keys::level, *options.level);
    {
        Engine engine(store, std::move(device), seed);
        engine.log().addSink([verbose = options.verbose](LogLevel level, std::string_view text) {
            if (level != LogLevel::Debug || verbose) printLine(level, text);
        });
        for (const auto& line : earlyStoreLines) engine.log().write(line.level, line.text);

        World& world = engine.world();
        content::registerScenes(world);
        // Checked by parseOptions; a chosen level, or the bot, plays in the level scene.
        const std::string firstScene =
            options.startScene ? *options.startScene : (options.level || options.autoplay) ? "GamePlay" : "Gate";
        auto loadFirstScene = [&] { world.loadSceneNow(firstScene); };

        // The ad cards are on the screen headless too, so the person's mouse
        // and keys meet them the same way with and without a window.
        OfflineAdScreens& cards = OfflineAdScreens::build(world, engine.ads(), ScreenSpace{}.reference);
        WindowRun window;
        if (auto code = window.start(engine, cards, options, seed)) return *code;
        WindowFrontEnd* front = window.front.get();
        const std::function<bool()> stop = [&] { return stopRequested() || window.closed(); };
        HeadlessHost headless(engine, options.frameTime, &cards);

        if (options.script) {
            exitCode = playScript(engine, options, firstScene, script,
                                  front ? static_cast<ScriptHost&>(*front) : headless, stop);
        } else if (options.autoplay) {
            if (front) front->setPaced(true);
            exitCode = playAutoplay(engine, options, seed, front ? static_cast<ScriptHost&>(*front) : headless, stop);
        } else if (options.seconds) {
            const std::uint64_t frames = framesFor(*options.seconds, options.frameTime);
            if (front) {
                front->setPaced(true);
                front->loadFirstScene(firstScene);
                for (std::uint64_t i = 0; i < frames && !stop(); ++i) front->frame();
            } else {
                loadFirstScene();
                for (std::uint64_t i = 0; i < frames && !stopRequested(); ++i) engine.tick(options.frameTime);
            }
        } else if (front) {
            front->setPaced(true);
            front->loadFirstScene(firstScene);
            while (!stop() && !engine.device().quitRequested()) front->frame();
        } else {
            loadFirstScene();
            runPaced(engine, options);
        }
        if (auto code = window.finish(engine, options); code && exitCode == kExitOk) exitCode = *code;

    }  // the engine tears the scene down and flushes the store here
    engineDone = true;

    // The final flush: what it cannot write is lost.
    const bool saved = store->flush();
    if (options.printStore) {
        if (const auto entries = store->savedEntries()) {
            for (const auto& entry : *entries) fmt::print("{}\n", formatEntry(entry));
        } else {
            printLine(LogLevel::Error, fmt::format("prefs store {} cannot be read back", storePath.string()));
        }
    }
    store.reset();  // reports the changes lost
    return saved ? exitCode : kExitStoreChangesLost;
}

}  // namespace app
