#pragma once
// Plays a parsed scenario against a running engine. The setting-up commands
// at its head (set, load scene, seed, network, clock, ads video) run before
// the first scene is built; the first scene is built before any other
// command, so expectations always look at a scene. The rest run in order
// between frames. Any error line in the engine's log fails the scenario too.

#include "app/Script.h"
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

    // Plays on a window front end instead of the engine alone; the host outlives the player.
    void setHost(ScriptHost& host) { host_ = &host; }

    // Runs every command; when stopRequested returns true, stops and reports
    // the line it was at as interrupted.
    std::optional<ScriptFailure> play(const std::vector<ScriptCommand>& commands,
                                      const std::function<bool()>& stopRequested);

private:
    std::optional<std::string> execute(const ScriptCommand& command);
    std::optional<std::string> expect(const ScriptCommand& command);
    std::optional<std::string> runFrames(std::uint64_t frames);
    std::optional<std::string> checkErrors();
    std::optional<std::string> tap(const std::string& path);
    bool stopNow();
    // The person's input, screenshots and pixels (ScriptHostCommands.cpp).
    static bool isHostCommand(const ScriptCommand& command);
    std::optional<std::string> hostCommand(const ScriptCommand& command);
    std::optional<std::string> expectPixel(const ScriptCommand& command);
    std::optional<std::string> finger(const ScriptCommand& command);
    std::optional<std::string> appEvent(const ScriptCommand& command);
    // Pointers kept pressed on nodes (ScriptHoldCommands.cpp).
    std::optional<std::string> hold(const ScriptCommand& command);
    std::optional<std::string> release(const ScriptCommand& command);

    engine::Engine& engine_;
    double frameTime_;
    std::string firstScene_;
    bool sceneLoaded_ = false;
    engine::LogCapture capture_;
    std::size_t logCursor_ = 0;     // `expect log` looks at lines from here on
    std::size_t errorCursor_ = 0;   // error lines before this were reported
    const std::function<bool()>* stop_ = nullptr;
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
    ScriptHost* host_ = &headless_;
};

}  // namespace app
