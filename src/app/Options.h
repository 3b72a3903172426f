#pragma once
// Command-line options of fps-game.

#include "autoplay/Pace.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// Window pixels a phone keeps at each edge (notch, rounded corners, home bar).
struct WindowInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const WindowInsets&, const WindowInsets&) = default;
};

// Named insets --safe-area takes besides L,T,R,B: a landscape phone with its
// camera cut-out on the left and rounded corners. No home-bar strip: on a
// 720-high reference screen with the banner up the HUD has no height to spare.
inline constexpr WindowInsets kNotchInsets{132, 0, 66, 0};

// --safe-area's text: "L,T,R,B" (whole window pixels, 0 or more) or a preset
// name ("notch", "none"); nothing for anything else.
std::optional<WindowInsets> safeAreaNamed(std::string_view text);

struct Options {
    bool headless = false;
    std::optional<double> seconds;     // run this much game time, then exit
    std::optional<std::string> store;  // store file; default: the user's data directory
    std::optional<std::uint64_t> seed;
    std::optional<std::string> startScene;
    bool printStore = false;
    std::optional<std::string> script;
    double frameTime = 1.0 / 60.0;     // seconds per frame in headless runs
    std::optional<int> level;          // stored as the level to play, and "GamePlay" starts
    bool autoplay = false;             // the playtest bot plays the level
    autoplay::PaceKind pace = autoplay::PaceKind::Fast;  // ...at this pace

    // The desktop window.
    int width = 1280;   // window pixels at start (--size, within kMinWindow..kMaxWindowSide)
    int height = 720;
    WindowInsets safeArea;                  // a phone's notch and corners, simulated (--safe-area)
    std::optional<std::string> screenshot;  // PNG of the last frame at exit
    std::optional<std::string> record;      // the person's play as a scenario
    bool mute = false;                      // no sound
    bool gles = false;                      // an OpenGL ES 3.0 context, as a phone has
    std::optional<std::string> dumpSounds;  // write every generated clip as DIR/NAME.wav and exit
    bool verbose = false;                   // print debug lines of the log too
};

// Window sizes --size takes, pixels.
struct WindowSizeLimit {
    int x;
    int y;
};
inline constexpr WindowSizeLimit kMinWindow{320, 240};
inline constexpr int kMaxWindowSide = 8192;

// The seed of a scenario that names none, neither in the script nor by --seed.
inline constexpr std::uint64_t kScriptDefaultSeed = 1;

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitScriptFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitStoreLocked = 3;
inline constexpr int kExitStoreUnavailable = 4;
inline constexpr int kExitStoreChangesLost = 5;  // wins over the others: progress was lost
inline constexpr int kExitLevelData = 6;         // a level file, a screen file or the weapon table is malformed or inconsistent
inline constexpr int kExitAutoplayLost = 1;      // the bot lost the level or ran out of game time

// Parses argv; on --help or a usage error returns the exit code to leave with.
std::optional<int> parseOptions(int argc, char** argv, Options& out);

}  // namespace app
