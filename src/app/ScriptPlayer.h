#pragma once
// Plays a parsed scenario against a running engine. Commands before the
// first `wait` or `frames` run before the first scene is built (to set the
// store up); the rest run in order between frames. Any error line in the
// engine's log fails the scenario too.

#include "app/Script.h"
#include "platform/core/Log.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

struct ScriptFailure {
    int line;
    std::string message;
};

class ScriptPlayer {
public:
    // firstScene is built before the first frame unless `load scene` picks another.
    ScriptPlayer(engine::Engine& engine, double frameTime, std::string firstScene);
    ~ScriptPlayer();

    // Runs every command; stops early when stopRequested returns true.
    std::optional<ScriptFailure> play(const std::vector<ScriptCommand>& commands,
                                      const std::function<bool()>& stopRequested);

private:
    std::optional<std::string> execute(const ScriptCommand& command);
    std::optional<std::string> expect(const ScriptCommand& command);
    std::optional<std::string> runFrames(long frames);
    std::optional<std::string> checkErrors();

    engine::Engine& engine_;
    double frameTime_;
    std::string firstScene_;
    bool sceneLoaded_ = false;
    engine::LogCapture capture_;
    std::size_t logCursor_ = 0;     // `expect log` looks at lines from here on
    std::size_t errorCursor_ = 0;   // error lines before this were reported
    const std::function<bool()>* stop_ = nullptr;
};

}  // namespace app
