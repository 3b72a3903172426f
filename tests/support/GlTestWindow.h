#pragma once
// A hidden SDL window with a current OpenGL 3.3 core context, for the tests
// and benchmarks that draw for real. Needs a display (DISPLAY set; `make
// test` starts a private Xvfb); without one, available() is false and
// reason() says why, so callers can skip.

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
    const std::string& reason() const { return reason_; }
    void swap();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string reason_;
};

}  // namespace testing_support
