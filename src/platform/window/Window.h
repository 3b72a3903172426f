#pragma once
// Window: the desktop window with its OpenGL context (3.3 core, or ES 3.0
// as a phone has: GlContext.h).
//
// Lifecycle: open() creates the window and makes its context current (or
// returns null and logs why); poll() once per frame before the tick; the
// renderer draws into the back buffer; swap() shows it. The window is
// resizable: drawableSize() follows it. Vsync is not asked for (it is
// absent under Xvfb): the caller paces frames itself.

#include "platform/window/GlContext.h"
#include "platform/window/WindowEvent.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Log;

class Window {
public:
    static std::unique_ptr<Window> open(const std::string& title, glm::ivec2 size, Log& log,
                                        GlApi api = GlApi::Desktop);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 drawableSize() const;
    // Appends what happened since the last call.
    void poll(std::vector<WindowEvent>& out);
    void swap();
    // Hides the cursor and reports only relative motion while captured.
    void setMouseCaptured(bool captured);
    bool mouseCaptured() const { return captured_; }

    // Puts an event into SDL's own queue, as the system would deliver it, for
    // the next poll(). Positions are drawable pixels with the origin
    // bottom-left (SDL's window points are made of them); motion is window
    // pixels, y up, as poll() reports it.
    void pushMouseButton(MouseButton button, bool down, glm::vec2 at) const;
    void pushMouseMotion(glm::vec2 at, glm::ivec2 motion) const;
    void pushKey(KeyCode key, bool down) const;
    // Split into as many text events as SDL's fixed-size event text needs.
    void pushText(const std::string& text) const;
    // A finger of a touch device of its own (kPushedTouchDevice), at drawable
    // pixels from the bottom-left, sent normalised as SDL sends a touch.
    enum class FingerPhase { Down, Move, Up };
    static constexpr std::int64_t kPushedTouchDevice = 1;
    void pushFinger(FingerPhase phase, std::int64_t finger, glm::vec2 at) const;
    // The app's life as the system tells it (SDL_APP_* events).
    enum class AppSignal { DidEnterBackground, DidEnterForeground, LowMemory };
    void pushAppSignal(AppSignal signal) const;

private:
    Window() = default;
    glm::vec2 toBottomLeft(int x, int y) const;
    glm::ivec2 toWindowPoint(glm::vec2 bottomLeft) const;  // the inverse of toBottomLeft
    glm::vec2 fromNormalised(glm::vec2 topLeftFraction) const;  // a finger's place, to drawable pixels
    unsigned windowId() const;

    struct Handles;
    std::unique_ptr<Handles> handles_;
    bool captured_ = false;
};

// True when a window can be tried at all: an X11 or Wayland display is named.
bool displayAvailable();

}  // namespace engine
