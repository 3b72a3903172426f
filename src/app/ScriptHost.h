#pragma once
// ScriptHost: what a scenario plays on. Headless it is the engine alone; in
// the desktop window it is the window front end with the same engine inside,
// so a scenario's frames are drawn and its pixel input takes the mouse's path
// (ad cards, the recorder) exactly as a person's would.

#include "app/TextFocus.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ScreenSpace.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // Builds the first scene, just before the first frame.
    virtual void loadFirstScene(const std::string& name) = 0;
    // One frame of the game: the tick, and in a window the drawing of it.
    virtual void frame() = 0;
    // The primary pointer at reference pixels. `overAdCards`: the press reaches
    // the game even where an ad card is shown (a scripted touch of a node).
    virtual void pointer(engine::PointerPhase phase, glm::vec2 reference, bool overAdCards) = 0;
    virtual void key(engine::KeyCode key, bool down) = 0;
    // Relative view motion, reference pixels.
    virtual void look(glm::vec2 delta) = 0;
    // Characters typed on the keyboard: they go to the input field last pressed.
    virtual void text(const std::string& characters) = 0;
    // Saves the frame as it stands; the error text when it cannot.
    virtual std::optional<std::string> screenshot(const std::string& file) = 0;
    // The last screenshot taken; null before the first.
    virtual const engine::render::Screenshot* lastScreenshot() const = 0;
    virtual engine::ScreenSpace screen() const = 0;
};

// The engine alone, one fixed frame time per frame.
class HeadlessHost final : public ScriptHost {
public:
    HeadlessHost(engine::Engine& engine, double frameTime) : engine_(engine), frameTime_(frameTime) {}

    void loadFirstScene(const std::string& name) override;
    void frame() override;
    void pointer(engine::PointerPhase phase, glm::vec2 reference, bool overAdCards) override;
    void key(engine::KeyCode key, bool down) override;
    void look(glm::vec2 delta) override;
    void text(const std::string& characters) override { focus_.type(characters); }
    std::optional<std::string> screenshot(const std::string& file) override;
    const engine::render::Screenshot* lastScreenshot() const override { return nullptr; }
    engine::ScreenSpace screen() const override { return {}; }

private:
    engine::Engine& engine_;
    double frameTime_;
    TextFocus focus_;
};

}  // namespace app
