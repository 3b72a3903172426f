#pragma once
// Recorder: writes what the person does in the window as a scenario that the
// headless runner replays to the same state.
//
// Lifecycle: begin() just before the first scene is built (the seed, the
// device's network, the first scene and every stored value); the window
// reports each input it hands the engine as it happens, frameStarting() and
// frameDone() around every tick; finish() appends the expectations of the final state (the
// scene, every key that changed) and writes the file. Positions are reference
// pixels, so a replay does not depend on the window's size; inputs between
// two ticks are written between the same two `frames` of the script.

#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/store/PrefsValue.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

class Recorder {
public:
    explicit Recorder(std::string path) : path_(std::move(path)) {}

    void begin(engine::Engine& engine, std::uint64_t seed, const std::string& firstScene);

    void pointer(engine::PointerPhase phase, glm::vec2 at);
    void key(engine::KeyCode key, bool down);
    void look(glm::vec2 delta) { look_ += delta; }
    // The whole text of the input field at `path` after the person typed.
    void typed(const std::string& path, const std::string& text);
    // A rewarded video ended on screen (by its countdown in a frame, or its close button).
    void videoEnded(bool completed);
    // Around every tick.
    void frameStarting();
    void frameDone();

    // False when the file cannot be written (the reason in `error`).
    bool finish(engine::Engine& engine, std::string& error);

private:
    void at();  // brings the script up to the frames already run
    void line(std::string text);

    std::string path_;
    std::uint64_t seed_ = 0;
    bool begun_ = false;
    std::vector<std::string> header_;
    std::vector<std::string> lines_;
    std::vector<engine::PrefsEntry> start_;
    bool ticking_ = false;
    long frames_ = 0;   // ticks run
    long written_ = 0;  // ticks the script has `frames` for
    glm::vec2 look_{0.0f};
    std::vector<std::string> afterFrame_;  // what the frame in flight did, written after it
};

}  // namespace app
