#pragma once
// Renderer: draws the world as it stands, once per frame, after tick().
//
// Two backends behind one interface: the GL one for the desktop window and a
// null one for headless runs, which never touch GL. The scene never calls GL:
// each backend has a FrameBuilder turn the world (active Primitives, the
// active Camera, fog and ambient, every Canvas with its UI nodes) into a
// RenderFrame of plain values, which the GL backend draws and the null one
// only counts. Both count the same work, so FrameStats can be checked
// headless.

#include "platform/ui/ScreenSpace.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
class UiSystem;
class Log;
}  // namespace engine

namespace engine::render {

// Work counted in the last drawn frame, in both backends.
struct FrameStats {
    int drawCalls = 0;       // instanced world draws plus UI commands
    int instances = 0;       // world instances, models among them
    int models = 0;          // model instances (one instanced draw per model)
    int uiVertices = 0;
    int textureUploads = 0;  // atlas regions (re)uploaded
    int sceneWidth = 0, sceneHeight = 0;  // pixels the 3D view was drawn at; 0 with no camera
};

// RGBA8 pixels, top row first, alpha forced to 255.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool empty() const { return rgba.empty(); }
};

// What dropCaches() let go of.
struct DroppedCaches {
    std::size_t glyphs = 0;  // rasterised characters (the atlas is rebuilt with the pictures alone)
    std::size_t meshes = 0;  // unit meshes and model meshes on the GPU
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Draws one frame into the current framebuffer (window pixels in `screen`).
    virtual void draw(World& world, const UiSystem& ui, const ScreenSpace& screen) = 0;
    virtual FrameStats stats() const = 0;
    // The frame last drawn, read back from the window's back buffer: call it
    // after draw() and before the swap. Empty before the first draw.
    virtual Screenshot lastFrame() const = 0;
    // The system is short of memory: lets go of what the next frames can
    // make again (glyphs, meshes); they are rebuilt as they are drawn.
    virtual DroppedCaches dropCaches() = 0;
};

// Warnings (a missing font, an unknown picture name) go to `log` when given.
std::unique_ptr<Renderer> makeNullRenderer(Log* log = nullptr);
// Needs a current OpenGL 3.3 core or OpenGL ES 3.0 context; returns null when it cannot start
// (the reason is logged to the world's log). Draws straight into the
// window's back buffer; the caller swaps.
std::unique_ptr<Renderer> makeGlRenderer(World& world);

// Writes the picture as a PNG file (SDL2_image); false, with SDL's reason in
// `error`, when it cannot.
bool savePng(const Screenshot& shot, const std::string& path, std::string* error = nullptr);

}  // namespace engine::render
