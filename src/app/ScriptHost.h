#pragma once
// ScriptHost: what a scenario plays on. Headless it is the engine alone; in
// the desktop window it is the window front end with the same engine inside,
// so a scenario's frames are drawn and its mouse and keys enter through SDL's
// own event queue, the way a person's do. Either way they reach the game
// through PersonInput (ad cards, the captured cursor, text focus, the
// recorder), so a scenario plays the same in both.

#include "app/AppLifecycle.h"
#include "app/PersonInput.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ScreenSpace.h"

#include <glm/vec2.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// The touch device a scenario's fingers are on.
inline constexpr std::int64_t kScriptTouchDevice = 1;

class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // Builds the first scene, just before the first frame.
    virtual void loadFirstScene(const std::string& name) = 0;
    // One frame of the game: the tick, and in a window the drawing of it.
    virtual void frame() = 0;
    // The person's mouse, at reference pixels; `delta` is the motion, y up.
    virtual void mouseButton(engine::MouseButton button, bool down, glm::vec2 at) = 0;
    virtual void mouseMotion(glm::vec2 at, glm::vec2 delta) = 0;
    virtual void key(engine::KeyCode key, bool down) = 0;
    // Characters typed on the keyboard: they go to the input field last pressed.
    virtual void text(const std::string& characters) = 0;
    // A scripted touch of a node at reference pixels: it reaches the game
    // even where an ad card is shown, as a finger on the node would.
    virtual void touch(engine::PointerPhase phase, glm::vec2 at) = 0;
    // A finger of the touch screen, by its number, at reference pixels; in
    // the window it enters as SDL's finger event.
    virtual void finger(engine::PointerPhase phase, int finger, glm::vec2 at) = 0;
    // The app sent to the background, brought back, or short of memory; in
    // the window it enters as SDL's event.
    virtual void appEvent(AppEvent event) = 0;
    // Window runs: frames from here on take the real frame time, as a
    // person plays them (for input from outside, such as the X server).
    virtual void setPaced(bool paced) = 0;
    // Saves the frame as it stands; the error text when it cannot.
    virtual std::optional<std::string> screenshot(const std::string& file) = 0;
    // The last screenshot taken; null before the first.
    virtual const engine::render::Screenshot* lastScreenshot() const = 0;
    virtual engine::ScreenSpace screen() const = 0;
};

// The engine alone, one fixed frame time per frame; the person's input goes
// straight to PersonInput. `cards` may be null (no ad cards on screen).
class HeadlessHost final : public ScriptHost {
public:
    HeadlessHost(engine::Engine& engine, double frameTime, engine::OfflineAdScreens* cards = nullptr);

    void loadFirstScene(const std::string& name) override;
    void frame() override;
    void mouseButton(engine::MouseButton button, bool down, glm::vec2 at) override;
    void mouseMotion(glm::vec2 at, glm::vec2 delta) override;
    void key(engine::KeyCode key, bool down) override;
    void text(const std::string& characters) override { person_.text(characters); }
    void touch(engine::PointerPhase phase, glm::vec2 at) override { person_.touch(phase, at); }
    void finger(engine::PointerPhase phase, int finger, glm::vec2 at) override {
        person_.finger(phase, {kScriptTouchDevice, finger}, at);
    }
    void appEvent(AppEvent event) override { life_.handle(event, nullptr); }
    void setPaced(bool) override {}  // a scenario headless has nothing to wait for
    // A plain run without a window: each frame lasts its frame time of real
    // time; with measured, a frame advances the game by the real time since
    // the last one instead of the fixed frame time.
    void keepRealTime(bool measured);
    std::optional<std::string> screenshot(const std::string& file) override;
    const engine::render::Screenshot* lastScreenshot() const override { return nullptr; }
    engine::ScreenSpace screen() const override { return {}; }

private:
    engine::Engine& engine_;
    double frameTime_;
    PersonInput person_;
    AppLifecycle life_{engine_, person_};
    bool realTime_ = false;
    bool measured_ = false;
    std::optional<std::chrono::steady_clock::time_point> lastFrame_;
};

}  // namespace app
