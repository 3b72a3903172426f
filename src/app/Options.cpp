/*
 * Turns the command line into Options, or into an exit code when the program should not go on.
 * Each checked value is tested as text by a validator while CLI11 parses. Size, safe area and pace
 * have a syntax of their own, so they wait in local strings and are converted once the parse has
 * succeeded. The rule that weighs the safe area against the window comes after that, and throws
 * into the same handler as any other usage error.
 */
#include "app/Options.h"

#include "app/NumberText.h"
#include "content/SceneNames.h"
#include "content/levels/LevelLibrary.h"
#include "platform/store/PrefsPaths.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

namespace app {

namespace {

// Checked on the text as written, so a refusal names the rule in a few
// words and nothing is wrapped, clamped or read as something else.
CLI::Validator numberIn(double low, double high) {
    // To CLI11 an empty string from a validator means accepted, and any other text is the reason
    // for refusing. The second argument is the description shown in the help.
    return CLI::Validator(
        [low, high](std::string& s) -> std::string {
            if (toNumberIn(s, low, high)) return {};
            return fmt::format("takes a number from {:.10g} to {:.10g}, not \"{}\"", low, high, s);
        },
        fmt::format("NUMBER in [{:.10g} - {:.10g}]", low, high));
}

CLI::Validator wholeNumber() {
    return CLI::Validator(
        [](std::string& s) -> std::string {
            // The full 64-bit range passes: 18446744073709551615 is accepted, and one more is
            // refused rather than wrapped to 0.
            if (toWhole(s)) return {};
            return fmt::format("takes a whole number from 0 to {}, not \"{}\"",
                               std::numeric_limits<std::uint64_t>::max(), s);
        },
        "WHOLE NUMBER");
}

CLI::Validator sceneName() {
    return CLI::Validator(
        [](std::string& s) -> std::string {
            // The match is exact, upper and lower case included.
            if (std::find(content::kBuildList.begin(), content::kBuildList.end(), s) != content::kBuildList.end())
                return {};
            return fmt::format("no scene named \"{}\" (scenes: {})", s, fmt::join(content::kBuildList, ", "));
        },
        "SCENE");
}

}  // namespace

std::optional<WindowInsets> safeAreaNamed(std::string_view text) {
    if (text == "notch") return kNotchInsets;
    if (text == "none") return WindowInsets{};
    std::array<int, 4> sides{};
    std::size_t side = 0;
    // Each pass reads the digits up to the next comma and then drops them with the comma.
    // "132,0,66,0" fills left, top, right and bottom in four passes, and the last one finds no
    // comma and leaves the loop.
    for (std::string_view rest = text; side < sides.size(); ++side) {
        const std::size_t comma = rest.find(',');
        const auto n = toWhole(std::string(rest.substr(0, comma)));
        // Checking the limit before the cast keeps the value within int. An empty piece, as in
        // "1,,2,3" or after the last comma of "1,2,3,", is refused here too, since toWhole takes
        // no empty text.
        if (!n || *n > static_cast<std::uint64_t>(kMaxWindowSide)) return std::nullopt;
        sides[side] = static_cast<int>(*n);
        if (comma == std::string_view::npos) {
            // Too few numbers: "10,20" runs out of commas at side 1, and 1 + 1 is not 4.
            if (side + 1 != sides.size()) return std::nullopt;
            break;
        }
        rest.remove_prefix(comma + 1);
        if (side + 1 == sides.size()) return std::nullopt;  // a fifth number
    }
    return WindowInsets{sides[0], sides[1], sides[2], sides[3]};
}

std::optional<int> parseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"fps-game: a level-based first-person shooter"};
    cli.add_flag("--headless", out.headless, "Run without a window, at a fixed frame time");
    cli.add_option("--seconds", out.seconds, "Run this many seconds of game frames (0 allowed), then exit")
        ->check(numberIn(0.0, kMaxRunSeconds));
    // storePathProblem gives a message only when there is a problem; none becomes the empty string
    // that accepts the path.
    cli.add_option("--store", out.store, "Store file (default: $XDG_DATA_HOME/fps-game/prefs.db)")
        ->check([](const std::string& path) { return engine::storePathProblem(path).value_or(""); });
    cli.add_option("--seed", out.seed, "Seed of the random source")->check(wholeNumber());
    cli.add_option("--start-scene", out.startScene, "Start in this scene instead of the first")->check(sceneName());
    cli.add_flag("--print-store", out.printStore, "Print every stored key at exit");
    cli.add_option("--script", out.script, "Play a scenario file and check its expectations")
        ->check(CLI::ExistingFile);
    cli.add_option("--frame-time", out.frameTime, "Seconds per frame in headless runs (default 1/60)")
        ->check(numberIn(kMinFrameTime, kMaxFrameTime));
    std::string size;
    cli.add_option("--size", size, "Window size WxH in pixels (default 1280x720)")
        ->check(CLI::Validator(
            [](std::string& v) -> std::string {
                int w = 0, h = 0;
                char x = 0, extra = 0;
                // Exactly three conversions must succeed. "1280x720" gives 3, "1280" stops at 1,
                // and "1280x720p" gives 4 because the last %c catches the trailing letter.
                if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < kMinWindow.x ||
                    h < kMinWindow.y || w > kMaxWindowSide || h > kMaxWindowSide)
                    return fmt::format("takes WxH from {}x{} to {}x{}, not \"{}\"", kMinWindow.x, kMinWindow.y,
                                       kMaxWindowSide, kMaxWindowSide, v);
                return {};
            },
            "WxH"));
    std::string safeArea;
    cli.add_option("--safe-area", safeArea,
                   "Simulate a phone's insets: L,T,R,B window pixels, or notch or none (default none)")
        ->check(CLI::Validator(
            [](std::string& v) -> std::string {
                if (safeAreaNamed(v)) return {};
                return fmt::format("takes L,T,R,B (whole window pixels), notch or none, not \"{}\"", v);
            },
            "L,T,R,B|notch"));
    cli.add_option("--screenshot", out.screenshot, "Save the last frame as a PNG at exit (window runs)");
    cli.add_option("--record", out.record, "Write what the person did in the window as a scenario");
    cli.add_flag("--mute", out.mute, "Play no sound");
    auto* gles = cli.add_flag("--gles", out.gles, "Draw on an OpenGL ES 3.0 context, as a phone does (window runs)");
    cli.add_option("--dump-sounds", out.dumpSounds, "Write every generated sound as DIR/NAME.wav, then exit");
    cli.add_flag("--verbose", out.verbose, "Also print the per-frame debug lines of the log");
    auto* level = cli.add_option("--level", out.level, "Store this level (1 to 30) as the one to play and start it")
                      ->check(CLI::Validator(
                          [](std::string& v) -> std::string {
                              const auto n = toWhole(v);
                              if (n && *n >= 1 && *n <= static_cast<std::uint64_t>(content::kLevelCount)) return {};
                              return fmt::format("takes a level from 1 to {}, not \"{}\"", content::kLevelCount, v);
                          },
                          "LEVEL"));
    auto* autoplay = cli.add_flag("--autoplay", out.autoplay,
                                  "The playtest bot plays the level through the on-screen controls; "
                                  "exit 0 when it wins within --seconds (default 300)");
    std::string pace;
    // The text is only checked here and is converted after the parse. The needs() call makes
    // --pace without --autoplay a usage error.
    cli.add_option("--pace", pace, "The bot's pace: fast (the default) or person (a player's turn, reaction and walk)")
            ->check(CLI::Validator(
                [](std::string& v) -> std::string {
                    if (autoplay::paceNamed(v)) return {};
                    return fmt::format("takes fast or person, not \"{}\"", v);
                },
                "PACE"))
        ->needs(autoplay);
    // CLI11 looks up an excluded option by name at the time of the call, so these lines must stay
    // below the add_option and add_flag calls for the options they name.
    level->excludes("--start-scene");
    gles->excludes("--headless");
    autoplay->excludes("--start-scene")->excludes("--script")->excludes("--record");
    try {
        cli.parse(argc, argv);
        // The validator has already accepted this text, so both numbers are sure to be read. When
        // --size is absent, the defaults in Options stand.
        if (!size.empty()) std::sscanf(size.c_str(), "%dx%d", &out.width, &out.height);
        // The dereference relies on the option's validator, which ran this same function on the
        // text and refused whatever gives no insets.
        if (!safeArea.empty()) out.safeArea = *safeAreaNamed(safeArea);
        // This has to follow the size conversion, since the limit depends on the final window. The
        // notch preset takes 132 + 66 = 198 pixels across: under the limit of 640 for a 1280-wide
        // window, but over the limit of 160 for a 320-wide one.
        if (out.safeArea.left + out.safeArea.right >= out.width / 2 ||
            out.safeArea.top + out.safeArea.bottom >= out.height / 2)
            throw CLI::ValidationError("--safe-area", fmt::format("leaves less than half of the {}x{} window",
                                                                  out.width, out.height));
        if (!pace.empty()) out.pace = *autoplay::paceNamed(pace);
    } catch (const CLI::ParseError& e) {
        // A request for help arrives as an exception too. cli.exit prints the help or the error
        // and returns 0 only for the former, and all of CLI11's own error codes fold into
        // kExitUsage. By then some fields of `out` may already be filled.
        const int code = cli.exit(e);
        return code == 0 ? kExitOk : kExitUsage;
    }
    return std::nullopt;
}

}  // namespace app
