#pragma once
// Glyphs: the UI font at each pixel size, rasterised with SDL2_ttf into the
// atlas the first time a character is drawn at that size.
//
// The font is DejaVu Sans from the system's fonts-dejavu-core package. Only
// TTF_Init is needed (no video), so headless frame building can use it too.
// Without the font, text is not drawn and the reason is logged once.

#include "platform/render/Atlas.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {
class Log;
}

namespace engine::render {

struct Glyph {
    std::optional<AtlasRegion> region;  // none: nothing to draw (a space)
    int left = 0;     // from the pen to the region's left edge, pixels
    int top = 0;      // from the baseline up to the region's top edge
    int advance = 0;  // pen movement
};

struct LineMetrics {
    int ascent = 0;
    int descent = 0;  // negative: below the baseline
    int lineSkip = 0;
};

class Glyphs {
public:
    explicit Glyphs(Log& log);
    ~Glyphs();
    Glyphs(const Glyphs&) = delete;
    Glyphs& operator=(const Glyphs&) = delete;

    bool available() const { return !fontPath_.empty(); }
    const std::string& fontPath() const { return fontPath_; }

    // Null when the font is not available.
    const Glyph* glyph(int pixelSize, char32_t codepoint, Atlas& atlas);
    int kerning(int pixelSize, char32_t previous, char32_t codepoint);
    LineMetrics metrics(int pixelSize);
    // Closes the fonts and forgets every glyph (their atlas regions with
    // them); the number forgotten. They are made again when next asked for.
    std::size_t drop();

private:
    TTF_Font* font(int pixelSize);

    Log& log_;
    bool ttfStarted_ = false;
    std::string fontPath_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::pair<int, char32_t>, Glyph> glyphs_;
};

// The first code point of UTF-8 text from `i`, which moves past it; bad bytes read as U+FFFD.
char32_t nextCodepoint(const std::string& text, std::size_t& i);

}  // namespace engine::render
