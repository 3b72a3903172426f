#include "support/GlTestWindow.h"

#include "platform/window/GlContext.h"

#include <SDL.h>

#include <cstdlib>

namespace testing_support {

namespace {

// SDL video and the GL driver stay loaded for the rest of the process:
// unloading them between tests would leave their own allocations unreferenced,
// which the leak checker reports as ours. Empty when they started.
const std::string& startVideoOnce() {
    static const std::string failure = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("SDL video did not start: ") + SDL_GetError();
        if (SDL_GL_LoadLibrary(nullptr) != 0) return std::string("no OpenGL library: ") + SDL_GetError();
        return std::string();
    }();
    return failure;
}

}  // namespace

engine::GlApi glApiFromEnvironment() {
    const char* es = std::getenv("FPS_GLES");
    return es && std::string(es) == "1" ? engine::GlApi::Es : engine::GlApi::Desktop;
}

GlTestWindow::GlTestWindow(int width, int height) : api_(glApiFromEnvironment()) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        reason_ = "no display: set DISPLAY (make test starts a private Xvfb)";
        return;
    }
    if (const std::string& failure = startVideoOnce(); !failure.empty()) {
        reason_ = failure;
        return;
    }
    engine::requestGlContext(api_);
    window_ = SDL_CreateWindow("render test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
        reason_ = std::string("no window: ") + SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        reason_ = std::string("no ") + engine::glApiName(api_) + " context: " + SDL_GetError();
        return;
    }
    SDL_GL_SetSwapInterval(0);  // no vblank under Xvfb; failure is harmless
}

GlTestWindow::~GlTestWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

void GlTestWindow::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace testing_support
