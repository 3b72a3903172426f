#pragma once
// The surfaces' textures, made by our own code at start-up: no files to ship
// or load. Each is a square tile of detail around mid-grey that the renderer
// multiplies (times two) into the solid's own colour, so a level keeps its
// colours and fog and only gains grain. The tiles wrap: their noise repeats
// on the tile's size, so a wall of any length shows no seam.

#include "platform/render/Surface.h"

#include <cstdint>
#include <vector>

namespace engine::render {

// Texels per side of a tile; small, so the software rasterizer's texture
// cache keeps it, and a power of two for its mip chain.
inline constexpr int kSurfaceTextureSize = 64;
// Metres a tile covers in the world.
inline constexpr float kSurfaceTileMetres = 2.0f;

// RGBA8, kSurfaceTextureSize squared, row after row. The same every call:
// made from a fixed seed per surface. Plain has none (empty).
std::vector<std::uint8_t> surfaceTexture(Surface surface);

}  // namespace engine::render
