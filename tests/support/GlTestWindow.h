#pragma once
// A hidden SDL window with a current OpenGL 3.3 core context (OpenGL ES 3.0
// when FPS_GLES=1: `make test` runs the render tests on both), for the tests
// and benchmarks that draw for real. Needs a display (DISPLAY set; `make
// test` starts a private Xvfb); without one, available() is false and
// reason() says why, so callers can skip.

#include "platform/window/GlContext.h"

#include <string>

struct SDL_Window;

namespace testing_support {

class GlTestWindow {
public:
    GlTestWindow(int width = 1280, int height = 720);
    ~GlTestWindow();
    GlTestWindow(const GlTestWindow&) = delete;
    GlTestWindow& operator=(const GlTestWindow&) = delete;

    bool available() const { return context_ != nullptr; }
    // What was asked for; the context itself may speak a later version.
    engine::GlApi api() const { return api_; }
    const std::string& reason() const { return reason_; }
    void swap();

private:
    engine::GlApi api_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string reason_;
};

// FPS_GLES=1 asks for OpenGL ES 3.0.
engine::GlApi glApiFromEnvironment();

}  // namespace testing_support
