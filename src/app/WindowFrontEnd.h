#pragma once
// WindowFrontEnd: the game in a desktop window. Owns the window, the GL
// renderer and the on-screen ads; turns the mouse into the primary touch and
// the keyboard into keys; plays scenarios as their host.
//
// One frame (frame()): the window's events are handed to PersonInput (the
// mouse and keys as the game takes them, see PersonInput.h) → one tick of the
// fixed frame time → the renderer draws → the window shows it → (paced runs)
// a sleep to the next frame's start. Closing asks the run to end. The app's
// trips to the background (the phone's, the window minimised or losing
// focus) and low memory go to AppLifecycle (see AppLifecycle.h).
//
// Fingers: SDL's finger events go to PersonInput as fingers of their own,
// at the window's pixels; SDL makes no mouse of them (Window.h).
//
// As a scenario's host, its mouse, keys and text are pushed into SDL's own
// event queue and taken from there at once, as the window's events are: a
// scenario's press walks the same path as a person's click, and so do its
// fingers and the app's events. Its touches of nodes (tap, drag) go to the
// game directly.

#include "app/AppLifecycle.h"
#include "app/ScriptHost.h"
#include "app/PersonInput.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScreenSpace.h"
#include "platform/audio/SoundDevice.h"
#include "platform/window/Window.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class OfflineAdScreens;
}  // namespace engine

namespace app {

class Recorder;

class WindowFrontEnd final : public ScriptHost {
public:
    // Null when no window or no renderer could start (the reason is logged).
    // `api`: the OpenGL the window asks for (the renderer adapts to what it gets).
    // `sound`: open the sound device too (a failure leaves the game silent).
    // `cards`: the ad cards on screen, built with the engine's world.
    static std::unique_ptr<WindowFrontEnd> open(engine::Engine& engine, engine::OfflineAdScreens& cards,
                                                glm::ivec2 size, engine::GlApi api, double frameTime,
                                                bool sound);
    ~WindowFrontEnd() override;

    // The recorder hears every input the window hands the engine; it outlives this.
    void setRecorder(Recorder* recorder, std::uint64_t seed);
    bool closeRequested() const { return closeRequested_; }

    // The strips a phone keeps for itself (notch, rounded corners), window
    // pixels; the layout keeps anchored nodes inside them.
    void setDeviceInsets(const engine::SafeArea& windowPixels);

    // What a window event means to the game.
    void handle(const engine::WindowEvent& e);
    // Takes what SDL's queue holds and hands it on, without a frame.
    void pump();

    // ScriptHost
    void loadFirstScene(const std::string& name) override;
    void frame() override;
    void mouseButton(engine::MouseButton button, bool down, glm::vec2 at) override;
    void mouseMotion(glm::vec2 at, glm::vec2 delta) override;
    void key(engine::KeyCode key, bool down) override;
    void text(const std::string& characters) override;
    void touch(engine::PointerPhase phase, glm::vec2 at) override { person_.touch(phase, at); }
    void finger(engine::PointerPhase phase, int finger, glm::vec2 at) override;
    void appEvent(AppEvent event) override;
    void setPaced(bool paced) override;
    std::optional<std::string> screenshot(const std::string& file) override;
    const engine::render::Screenshot* lastScreenshot() const override;
    engine::ScreenSpace screen() const override { return screen_; }

private:
    WindowFrontEnd(engine::Engine& engine, engine::OfflineAdScreens& cards, double frameTime);
    void draw();
    // Takes the window's current shape: the screen space and the world's screen shape.
    void followWindow();

    engine::Engine& engine_;
    double frameTime_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::render::Renderer> renderer_;
    std::unique_ptr<engine::SoundDevice> audio_;
    engine::ScreenSpace screen_;
    engine::SafeArea insets_;  // window pixels
    PersonInput person_;
    AppLifecycle life_{engine_, person_};
    Recorder* recorder_ = nullptr;
    std::uint64_t seed_ = 0;
    bool paced_ = false;
    bool closeRequested_ = false;
    glm::vec2 motionLeft_{0.0f};  // the part of a scenario's motion smaller than a window pixel, carried on
    std::optional<engine::render::Screenshot> shot_;
    std::vector<engine::WindowEvent> events_;
    std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace app
