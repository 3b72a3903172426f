#pragma once
// Renderer: draws the world as it stands, once per frame, after tick().
//
// Two backends behind one interface: the GL one for the desktop window and a
// null one for headless runs, which never touch GL. The scene never calls GL:
// a backend reads the world's active Primitives, its active Camera, the scene
// settings (fog, far clip) and every Canvas with its UI nodes, and draws them.

#include "platform/ui/ScreenSpace.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class World;
class UiSystem;
}  // namespace engine

namespace engine::render {

// Work counted in the last drawn frame, in both backends.
struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
    int uiVertices = 0;
    int textureUploads = 0;
};

// RGBA8 pixels, top row first, alpha forced to 255.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool empty() const { return rgba.empty(); }
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Draws one frame into the current framebuffer (window pixels in `screen`).
    virtual void draw(World& world, const UiSystem& ui, const ScreenSpace& screen) = 0;
    virtual FrameStats stats() const = 0;
    // The frame last drawn, read back before the window's swap; empty before the first.
    virtual Screenshot lastFrame() const = 0;
};

std::unique_ptr<Renderer> makeNullRenderer();
// Needs a current OpenGL 3.3 core context; returns null when it cannot start (the reason is logged).
std::unique_ptr<Renderer> makeGlRenderer(World& world);

}  // namespace engine::render
