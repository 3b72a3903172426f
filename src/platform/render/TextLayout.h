#pragma once
// Lays text out in a rectangle as glyph quads: lines centred vertically as a
// block, each placed across by the alignment, pens on whole pixels.

#include "platform/render/Glyphs.h"
#include "platform/render/UiBatch.h"
#include "platform/ui/Text.h"

#include <string>

namespace engine::render {

struct TextPlacement {
    float endX = 0.0f;      // the pen after the last line, window pixels
    float baseline = 0.0f;  // of the last line
    LineMetrics metrics;
};

TextPlacement layoutText(UiBatch& batch, Glyphs& glyphs, Atlas& atlas, const std::string& text, int pixelSize,
                         std::uint32_t rgba, glm::vec2 min, glm::vec2 max, TextAlignment alignment);

}  // namespace engine::render
