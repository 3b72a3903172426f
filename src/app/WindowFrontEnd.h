#pragma once
// WindowFrontEnd: the game in a desktop window. Owns the window, the GL
// renderer and the on-screen ads; turns the mouse into the primary touch and
// the keyboard into keys; plays scenarios as their host.
//
// One frame (frame()): the window's events are handed to the engine's input
// → one tick of the fixed frame time → the renderer draws → the window shows
// it → (interactive runs) a sleep to the next 1/60 s. The mouse: the left
// button is pointer 0 at reference pixels (at the screen's centre while the
// cursor is captured); the right button held, or the captured cursor, turns
// the view; the wheel is ignored. Typed text goes to the input field last
// pressed. Losing focus flushes the store; closing asks the run to end.

#include "app/ScriptHost.h"
#include "app/TextFocus.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScreenSpace.h"
#include "platform/audio/AudioOutput.h"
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
    // `sound`: open the sound device too (a failure leaves the game silent).
    static std::unique_ptr<WindowFrontEnd> open(engine::Engine& engine, glm::ivec2 size, double frameTime,
                                                bool sound);
    ~WindowFrontEnd() override;

    void setPaced(bool paced) { paced_ = paced; }
    // The recorder hears every input the window hands the engine; it outlives this.
    void setRecorder(Recorder* recorder, std::uint64_t seed);
    bool closeRequested() const { return closeRequested_; }

    // What a window event means to the game.
    void handle(const engine::WindowEvent& e);

    // ScriptHost
    void loadFirstScene(const std::string& name) override;
    void frame() override;
    void pointer(engine::PointerPhase phase, glm::vec2 reference, bool overAdCards) override;
    void key(engine::KeyCode key, bool down) override;
    void look(glm::vec2 delta) override;
    void text(const std::string& characters) override;
    std::optional<std::string> screenshot(const std::string& file) override;
    const engine::render::Screenshot* lastScreenshot() const override;
    engine::ScreenSpace screen() const override { return screen_; }

private:
    WindowFrontEnd(engine::Engine& engine, double frameTime);
    void draw();
    void recordText(const engine::InputField* field);

    engine::Engine& engine_;
    double frameTime_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::render::Renderer> renderer_;
    std::unique_ptr<engine::AudioOutput> audio_;
    engine::OfflineAdScreens* adScreens_ = nullptr;
    engine::ScreenSpace screen_;
    Recorder* recorder_ = nullptr;
    std::uint64_t seed_ = 0;
    bool paced_ = false;
    bool closeRequested_ = false;
    bool leftHeld_ = false;
    bool rightHeld_ = false;
    bool cardPress_ = false;  // the press in progress went to an ad card
    TextFocus focus_;
    std::optional<engine::render::Screenshot> shot_;
    std::vector<engine::WindowEvent> events_;
    std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace app
