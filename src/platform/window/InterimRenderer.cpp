// Stand-in until the scene renderer lands: clears the window and reads it back.
#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

namespace engine::render {

namespace {

// Clears to one flat colour, ignoring the world and UI, and keeps a copy of each frame's pixels
// for lastFrame(). A GL context must be current when draw() runs.
class ClearRenderer final : public Renderer {
public:
    void draw(World&, const UiSystem&, const ScreenSpace& screen) override {
        w_ = static_cast<int>(screen.window.x);
        h_ = static_cast<int>(screen.window.y);
        glViewport(0, 0, w_, h_);
        glClearColor(0.2f, 0.2f, 0.25f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        shot_.width = w_;
        shot_.height = h_;
        // The buffer must have its full size before GL writes into it: 1280x720 needs 3,686,400
        // bytes.
        shot_.rgba.assign(static_cast<std::size_t>(w_) * h_ * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // GL returns the bottom row first, and the rows are stored in that order.
        glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, shot_.rgba.data());
    }
    FrameStats stats() const override { return {}; }
    Screenshot lastFrame() const override { return shot_; }

private:
    int w_ = 0, h_ = 0;
    Screenshot shot_;
};

// Makes no GL calls, so it works without a window or context; its screenshot is a default one.
class NullRenderer final : public Renderer {
public:
    void draw(World&, const UiSystem&, const ScreenSpace&) override {}
    FrameStats stats() const override { return {}; }
    Screenshot lastFrame() const override { return {}; }
};

}  // namespace

std::unique_ptr<Renderer> makeNullRenderer() { return std::make_unique<NullRenderer>(); }
std::unique_ptr<Renderer> makeGlRenderer(World&) { return std::make_unique<ClearRenderer>(); }

}  // namespace engine::render
