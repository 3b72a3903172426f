#pragma once
// Plays a parsed scenario against a running engine. The setting-up commands
// at its head (set, load scene, seed, network, clock, ads video) run before
// the first scene is built; the first scene is built before any other
// command, so expectations always look at a scene. The rest run in order
// between frames. Any error line in the engine's log fails the scenario too.

#include "app/FrameLoop.h"
#include "app/Script.h"
#include "app/ScriptCommands.h"
#include "app/ScriptHost.h"
#include "platform/core/Log.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

struct ScriptFailure {
    int line;
    std::string message;
    bool interrupted = false;  // stopped from outside at this line, not failed
};

class ScriptPlayer {
public:
    // firstScene is built before the first frame unless `load scene` picks another.
    ScriptPlayer(engine::Engine& engine, double frameTime, std::string firstScene);
    ~ScriptPlayer();

    // Runs every command, its frames on the loop's host (the window front
    // end or the engine alone); when the loop stops, reports the line it was
    // at as interrupted.
    std::optional<ScriptFailure> play(const std::vector<ScriptCommand>& commands, FrameLoop& loop);
    // The same on the engine alone, stopping when stopRequested returns true.
    std::optional<ScriptFailure> play(const std::vector<ScriptCommand>& commands,
                                      const std::function<bool()>& stopRequested);

private:
    // The table reads the operations below.
    friend const std::vector<script::Command>& script::commands();

    std::optional<std::string> runFrames(std::uint64_t frames);
    std::optional<std::string> checkErrors();

    // One operation a command (ScriptCommands.cpp says which); the words were
    // checked when the script was read. Each returns what went wrong.
    std::optional<std::string> playSetUp(const ScriptCommand&);  // seed, frame time: the runner's
    std::optional<std::string> playWait(const ScriptCommand&);
    std::optional<std::string> playFrames(const ScriptCommand&);
    std::optional<std::string> playKey(const ScriptCommand&);
    std::optional<std::string> playNetwork(const ScriptCommand&);
    std::optional<std::string> playClock(const ScriptCommand&);
    std::optional<std::string> playAdsVideo(const ScriptCommand&);
    std::optional<std::string> playAdsBanner(const ScriptCommand&);
    std::optional<std::string> playAdsEnd(const ScriptCommand&);
    std::optional<std::string> playTap(const ScriptCommand&);
    std::optional<std::string> playDrag(const ScriptCommand&);
    std::optional<std::string> playType(const ScriptCommand&);
    std::optional<std::string> playSetKey(const ScriptCommand&);
    std::optional<std::string> playHit(const ScriptCommand&);
    std::optional<std::string> playPlace(const ScriptCommand&);
    std::optional<std::string> playLoadScene(const ScriptCommand&);
    // Pointers kept pressed on nodes (ScriptHoldCommands.cpp).
    std::optional<std::string> hold(const ScriptCommand&);
    std::optional<std::string> release(const ScriptCommand&);
    // The person's input and screenshots (ScriptHostCommands.cpp).
    std::optional<std::string> playMouseButton(const ScriptCommand&);  // press, release X Y
    std::optional<std::string> playMouseMove(const ScriptCommand&);
    std::optional<std::string> playKeyChange(const ScriptCommand&);    // keydown, keyup
    std::optional<std::string> playLook(const ScriptCommand&);
    std::optional<std::string> playFinger(const ScriptCommand&);    // finger down|move|up ID X Y
    std::optional<std::string> playAppEvent(const ScriptCommand&);  // app background|foreground|lowmemory
    std::optional<std::string> playText(const ScriptCommand&);
    std::optional<std::string> playRealtime(const ScriptCommand&);
    std::optional<std::string> playScreenshot(const ScriptCommand&);
    std::optional<std::string> expectPixel(const ScriptCommand&);
    // What the game shows or stores (ScriptExpect.cpp).
    std::optional<std::string> expectScene(const ScriptCommand&);
    std::optional<std::string> expectKey(const ScriptCommand&);
    std::optional<std::string> expectLog(const ScriptCommand&);  // and expect log count
    std::optional<std::string> expectActive(const ScriptCommand&);
    std::optional<std::string> expectExists(const ScriptCommand&);
    std::optional<std::string> expectPosition(const ScriptCommand&);
    std::optional<std::string> expectCount(const ScriptCommand&);
    std::optional<std::string> expectText(const ScriptCommand&);
    std::optional<std::string> expectEnabled(const ScriptCommand&);
    std::optional<std::string> expectPicture(const ScriptCommand&);
    std::optional<std::string> expectFog(const ScriptCommand&);
    std::optional<std::string> expectFarclip(const ScriptCommand&);
    std::optional<std::string> expectTimescale(const ScriptCommand&);
    std::optional<std::string> expectAudio(const ScriptCommand&);
    std::optional<std::string> expectSound(const ScriptCommand&);
    std::optional<std::string> expectMusic(const ScriptCommand&);
    std::optional<std::string> expectHealth(const ScriptCommand&);
    std::optional<std::string> expectTally(const ScriptCommand&);
    std::optional<std::string> expectAds(const ScriptCommand&);

    engine::Engine& engine_;
    double frameTime_;
    std::string firstScene_;
    bool sceneLoaded_ = false;
    engine::LogCapture capture_;
    std::size_t logCursor_ = 0;     // `expect log` looks at lines from here on
    std::size_t errorCursor_ = 0;   // error lines before this were reported
    std::map<std::string, int, std::less<>> soundsChecked_;  // `expect sound` counts from these on
    FrameLoop* loop_ = nullptr;
    struct HeldPointer {
        int pointerId;
        glm::vec2 at;  // reference pixels
    };
    std::map<std::string, HeldPointer> held_;  // by node path
    std::set<int> fingersDown_;                 // the `finger` command's, by number
    // Where the scenario's mouse was last put, reference pixels: at first, mid-screen.
    glm::vec2 mouse_ = engine::ScreenSpace{}.reference * 0.5f;
    bool stopped_ = false;
    HeadlessHost headless_;
    ScriptHost* host_ = &headless_;  // the loop's
};

}  // namespace app
