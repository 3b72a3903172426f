#pragma once
// Window: the desktop window with its OpenGL 3.3 core context.
//
// Lifecycle: open() creates the window and makes its context current (or
// returns null and logs why); poll() once per frame before the tick; the
// renderer draws into the back buffer; swap() shows it. The window is
// resizable: drawableSize() follows it. Vsync is not asked for (it is
// absent under Xvfb): the caller paces frames itself.

#include "platform/window/WindowEvent.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Log;

class Window {
public:
    static std::unique_ptr<Window> open(const std::string& title, glm::ivec2 size, Log& log);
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

private:
    Window() = default;
    glm::vec2 toBottomLeft(int x, int y) const;

    struct Handles;
    std::unique_ptr<Handles> handles_;
    bool captured_ = false;
};

// True when a window can be tried at all: an X11 or Wayland display is named.
bool displayAvailable();

}  // namespace engine
