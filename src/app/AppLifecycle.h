#pragma once
// AppLifecycle: the app's trips away from the screen, as the window (or a
// scenario's `app` command) tells them, and what the game does about them.
//
//   background  once per trip: every held press ends without a click, the
//               components hear onBackground(true) (a level in play
//               goes to its pause panel), and the store is flushed, since a
//               phone may end a process in the background without a word
//   foreground  once per trip: onBackground(false); a paused level
//               stays on its pause panel until the player resumes it
//   lowMemory   the renderer lets go of its glyphs and meshes (made again
//               as they are next drawn), and the log says so
// The desktop's focus counts only once the window has had it: under a bare
// X server a window may never be given focus, and must play on regardless.

#include <string_view>

namespace engine {
class Engine;
}
namespace engine::render {
class Renderer;
}

namespace app {

class PersonInput;
class Recorder;

enum class AppEvent { Background, Foreground, LowMemory };

// The `app` command's word for each, as scenarios and recordings spell it.
std::string_view appEventName(AppEvent event);

class AppLifecycle {
public:
    AppLifecycle(engine::Engine& engine, PersonInput& person) : engine_(engine), person_(person) {}

    void setRecorder(Recorder* recorder) { recorder_ = recorder; }

    // `renderer` null: nothing drawn, nothing cached (headless).
    void handle(AppEvent event, engine::render::Renderer* renderer);
    void focusGained();
    void focusLost();

    bool inBackground() const { return background_; }

private:
    engine::Engine& engine_;
    PersonInput& person_;
    Recorder* recorder_ = nullptr;
    bool background_ = false;
    bool hadFocus_ = false;
};

}  // namespace app
