/*
 * Text is cut at newlines, each line is measured, and then the line is walked a second time to put
 * its glyph quads into the batch. Both walks decode the same code points and add the same advances
 * and kerning, so they must change together or centred and right-aligned lines drift.
 */
#include "platform/render/TextLayout.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace engine::render {

namespace {

// Starts with one line, so empty text still gives one empty line, and "a\n" gives "a" and "".
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') lines.emplace_back();
        else lines.back() += c;
    }
    return lines;
}

int lineWidth(Glyphs& glyphs, Atlas& atlas, const std::string& line, int size) {
    int width = 0;
    char32_t previous = 0;
    for (std::size_t i = 0; i < line.size();) {
        const char32_t cp = nextCodepoint(line, i);
        if (const Glyph* g = glyphs.glyph(size, cp, atlas)) width += g->advance;
        if (previous) width += glyphs.kerning(size, previous, cp);
        previous = cp;
    }
    return width;
}

}  // namespace

TextPlacement layoutText(UiBatch& batch, Glyphs& glyphs, Atlas& atlas, const std::string& text, int pixelSize,
                         std::uint32_t rgba, glm::vec2 min, glm::vec2 max, TextAlignment alignment) {
    TextPlacement out;
    out.metrics = glyphs.metrics(pixelSize);
    const LineMetrics& m = out.metrics;
    const auto lines = splitLines(text);
    // With ascent 12, descent -4 and lineSkip 20, two lines are 12 + 4 + 20 = 36 high.
    const float blockHeight =
        static_cast<float>(m.ascent - m.descent + m.lineSkip * (static_cast<int>(lines.size()) - 1));
    // y runs up: for a rectangle from 0 to 100 and a height of 36 the top is 68, so the baselines
    // fall at 56 and 36.
    const float top = (min.y + max.y + blockHeight) * 0.5f;
    out.endX = min.x;
    out.baseline = std::round(top - static_cast<float>(m.ascent));
    // Without glyphs the caller still gets metrics, the first line's baseline and the left edge as
    // endX.
    if (!glyphs.available()) return out;

    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const float width = static_cast<float>(lineWidth(glyphs, atlas, line, pixelSize));
        float x = min.x;
        if (alignment == TextAlignment::Centre) x = (min.x + max.x - width) * 0.5f;
        if (alignment == TextAlignment::Right) x = max.x - width;
        float pen = std::round(x);
        const float baseline = std::round(top - static_cast<float>(m.ascent + m.lineSkip * static_cast<int>(n)));
        char32_t previous = 0;
        for (std::size_t i = 0; i < line.size();) {
            const char32_t cp = nextCodepoint(line, i);
            if (previous) pen += static_cast<float>(glyphs.kerning(pixelSize, previous, cp));
            previous = cp;
            const Glyph* g = glyphs.glyph(pixelSize, cp, atlas);
            // A missing glyph adds no advance, yet it stays the previous code point for kerning,
            // as in lineWidth().
            if (!g) continue;
            if (g->region) {
                const AtlasRegion& r = *g->region;
                const glm::vec2 lo{pen + static_cast<float>(g->left), baseline + static_cast<float>(g->top - r.height)};
                const glm::vec2 size{static_cast<float>(r.width), static_cast<float>(r.height)};
                const glm::vec2 uv{static_cast<float>(r.x), static_cast<float>(r.y)};
                batch.quad(lo, lo + size, uv, uv + size, rgba);
            }
            pen += static_cast<float>(g->advance);
        }
        out.endX = pen;
        out.baseline = baseline;
    }
    return out;
}

}  // namespace engine::render
