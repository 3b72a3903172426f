#pragma once
// What a level's ground and pieces are made of when the file does not say:
// read from the kind and the colour, so the levels need no new field to
// look built of something (a file's `surface` overrides).

#include "content/levels/LevelData.h"

namespace content {

engine::render::Surface surfaceOf(const Piece& piece);
engine::render::Surface groundSurfaceOf(const LevelData& level);

}  // namespace content
