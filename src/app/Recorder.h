#pragma once
// Recorder: writes what the person does in the window as a scenario that the
// headless runner replays to the same state.
//
// Lifecycle: begin() just before the first scene is built (the seed, the
// frame time, the device's network, the first scene and every stored value);
// PersonInput reports each input the game or an ad card takes as it happens,
// the window calls frameStarting() and frameDone() around every tick;
// finish() appends the expectations of the final state (the scene, every key
// that changed) and writes the file. Positions are reference pixels, so a
// replay does not depend on the window's size; inputs between two ticks are
// written between the same two `frames` of the script. Ad cards are played
// like the rest of the screen (a click on Close is a press and a release), so
// a replay shows and closes them as the session did, headless or in a window.
//
// Checkpoints: every kCheckpointSeconds of frames while a level is in play,
// the player's position and health and the level's tally are written as
// expectations, so a replay that goes another way fails at the first
// checkpoint it misses, with what it saw there.

#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/store/PrefsValue.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

class Recorder {
public:
    static constexpr double kCheckpointSeconds = 1.0;  // of frames, between two checkpoints

    explicit Recorder(std::string path) : path_(std::move(path)) {}

    // `frameTime`: the seconds every frame of the session takes.
    void begin(engine::Engine& engine, std::uint64_t seed, double frameTime, const std::string& firstScene);

    void pointer(engine::PointerPhase phase, glm::vec2 at);
    // A finger by its pointer id; a cancelled one is not written (its cause, the app's trip to the background, is).
    void finger(engine::PointerPhase phase, int pointerId, glm::vec2 at);
    // "background", "foreground" or "lowmemory": the app's life, as the `app` command replays it.
    void appEvent(std::string_view what);
    void key(engine::KeyCode key, bool down);
    void look(glm::vec2 delta) { look_ += delta; }
    // The whole text of the input field at `path` after the person typed.
    void typed(const std::string& path, const std::string& text);
    // Around every tick.
    void frameStarting();
    void frameDone();

    // False when the file cannot be written (the reason in `error`).
    bool finish(engine::Engine& engine, std::string& error);

private:
    void at();  // brings the script up to the frames already run
    void line(std::string text);
    void checkpoint();

    std::string path_;
    std::uint64_t seed_ = 0;
    engine::Engine* engine_ = nullptr;
    long checkpointFrames_ = 1;  // frames between two checkpoints
    bool begun_ = false;
    std::vector<std::string> header_;
    std::vector<std::string> lines_;
    std::vector<engine::PrefsEntry> start_;
    long frames_ = 0;   // ticks run
    long written_ = 0;  // ticks the script has `frames` for
    glm::vec2 look_{0.0f};
};

}  // namespace app
