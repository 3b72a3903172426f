#pragma once
// Atlas: the one RGBA8 texture the UI draws from, kept on the CPU too.
//
// It holds a white block (solid quads sample it, so panels, pictures and
// text share one draw), the generated pictures and glyphs as they are first
// needed. Regions are packed on shelves with a transparent gutter; when full
// the atlas doubles in height, which keeps every region where it was.
// Changes since the last frame are handed to the frame as texture updates:
// only the dirty regions, or everything after a resize.
//
// Texel rows run bottom to top, as GL stores them: add() takes pictures top
// row first and flips them.

#include "platform/render/RenderFrame.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine::render {

struct AtlasRegion {
    int x = 0, y = 0, width = 0, height = 0;
};

class Atlas {
public:
    static constexpr int kInitialSide = 512;
    static constexpr int kMaxSide = 4096;

    Atlas();

    // Packs and copies a picture (top row first, `pitch` bytes a row); none when it cannot fit.
    std::optional<AtlasRegion> add(int width, int height, const std::uint8_t* rgba, int pitch);

    glm::ivec2 size() const { return size_; }
    // The centre of the white block: a UV that samples pure white.
    glm::vec2 whiteUv() const { return white_; }
    std::uint32_t texel(int x, int y) const;  // RGBA, R lowest byte; for tests

    // Moves the changes since the last call into the frame.
    void takeUpdates(RenderFrame& frame);

private:
    struct Shelf {
        int y = 0, height = 0, cursor = 0;
    };
    std::optional<AtlasRegion> place(int width, int height);
    void grow();

    glm::ivec2 size_{kInitialSide, kInitialSide};
    std::vector<std::uint8_t> texels_;
    std::vector<Shelf> shelves_;
    std::vector<AtlasRegion> dirty_;
    bool resized_ = true;  // the texture does not exist yet
    glm::vec2 white_{0.0f};
};

}  // namespace engine::render
