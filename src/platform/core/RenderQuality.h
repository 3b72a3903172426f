#pragma once
// How much the 3D view may cost: what the player chose in the settings
// panels, applied by the renderer from the next frame drawn. Unlike the
// scene settings it belongs to the device, so a scene load keeps it.

namespace engine {

struct RenderQuality {
    bool shadows = true;       // the soft patches under characters and loose objects
    float renderScale = 1.0f;  // share of the window's pixels, along each side, the 3D view is drawn at
};

}  // namespace engine
