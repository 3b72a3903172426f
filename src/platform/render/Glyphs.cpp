/*
 * Turns characters of one font file into white pictures with coverage in alpha, packed into an
 * atlas the caller passes in. The constructor picks the font path, and that path gates the rest:
 * font() opens one handle per pixel size, and glyph(), kerning() and metrics() go through it,
 * giving null or zeros when there is none. Glyphs are cached by size and code point until drop()
 * empties both caches. The atlas is not touched by drop(), so whoever calls it also has to restart
 * the atlas.
 */
#include "platform/render/Glyphs.h"

#include "platform/core/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace engine::render {

namespace {

// Where Debian's fonts-dejavu-core puts the font, and where other layouts do.
constexpr const char* kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

// Needs i inside the text, since the lead byte is read unchecked. The lead's high bits give the
// number of following bytes, each adding six bits: E2 82 AC starts as 2, becomes 0x82, then
// 0x20AC.
char32_t nextCodepoint(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) extra = 1, cp = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) extra = 2, cp = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) extra = 3, cp = lead & 0x07;
    else return kReplacement;
    for (int k = 0; k < extra; ++k) {
        // The byte that does not fit is left unread, so the next call starts on it: a cut-off
        // sequence followed by 'A' gives U+FFFD and then 'A'.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

Glyphs::Glyphs(Log& log) : log_(log) {
    if (TTF_Init() != 0) {
        log_.warning("text disabled: SDL_ttf did not start ({})", TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    for (const char* path : kFontPaths) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) {
            fontPath_ = path;
            break;
        }
    }
    if (fontPath_.empty()) log_.warning("text disabled: DejaVuSans.ttf not found (install fonts-dejavu-core)");
}

Glyphs::~Glyphs() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

// Pointers handed out by glyph() dangle after this.
std::size_t Glyphs::drop() {
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    const std::size_t dropped = glyphs_.size();
    glyphs_.clear();
    return dropped;
}

TTF_Font* Glyphs::font(int pixelSize) {
    if (!available()) return nullptr;
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!f) {
        log_.warning("text disabled: {} did not open ({})", fontPath_, TTF_GetError());
        // Clearing the path makes available() false, so text stops at all sizes and the warning is
        // not repeated.
        fontPath_.clear();
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_.emplace(pixelSize, f);
    return f;
}

LineMetrics Glyphs::metrics(int pixelSize) {
    TTF_Font* f = font(pixelSize);
    if (!f) return {};
    return {TTF_FontAscent(f), TTF_FontDescent(f), TTF_FontLineSkip(f)};
}

int Glyphs::kerning(int pixelSize, char32_t previous, char32_t codepoint) {
    TTF_Font* f = font(pixelSize);
    return f ? TTF_GetFontKerningSizeGlyphs32(f, previous, codepoint) : 0;
}

const Glyph* Glyphs::glyph(int pixelSize, char32_t codepoint, Atlas& atlas) {
    const auto key = std::make_pair(pixelSize, codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    TTF_Font* f = font(pixelSize);
    if (!f) return nullptr;
    // The key was made before this swap, so a character the font lacks is cached under its own
    // code and not looked up in the font again.
    if (!TTF_GlyphIsProvided32(f, codepoint)) codepoint = kReplacement;

    Glyph g;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    TTF_GlyphMetrics32(f, codepoint, &minX, &maxX, &minY, &maxY, &g.advance);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, codepoint, SDL_Color{255, 255, 255, 255});
    SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(rendered);
    if (surface) {
        // The surface is a cell: its left column is the pen (or left of it,
        // for a negative bearing), its top row the ascent line. Keep only the
        // inked part, as white with the coverage in alpha.
        const auto* px = static_cast<const std::uint8_t*>(surface->pixels);
        // The box starts inside out; x1 still at -1 after the scan means no ink was found, as for
        // a space, which then keeps its advance and no region.
        int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (px[y * surface->pitch + x * 4 + 3] != 0) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        if (x1 >= x0) {
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            std::vector<std::uint8_t> ink(static_cast<std::size_t>(w * h * 4), 255);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ink[static_cast<std::size_t>(y * w + x) * 4 + 3] =
                        px[(y0 + y) * surface->pitch + (x0 + x) * 4 + 3];
            g.region = atlas.add(w, h, ink.data(), w * 4);
            // With minX -2 the cell begins 2 pixels left of the pen, so ink in column 0 gives -2;
            // with minX 3 the cell begins at the pen and ink in column 3 gives 3.
            g.left = std::min(0, minX) + x0;
            g.top = TTF_FontAscent(f) - y0;
        }
        SDL_FreeSurface(surface);
    }
    // Map nodes do not move, so the returned pointer survives later insertions.
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace engine::render
