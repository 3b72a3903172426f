/*
 * Packs pictures into one CPU-side texture and queues what changed for the frame. add() finds a
 * spot through place(), growing the atlas as needed, then copies the rows in flipped. From there
 * resized_ and dirty_ carry the news to takeUpdates(), which empties both.
 */
#include "platform/render/Atlas.h"

#include <algorithm>
#include <cstring>

namespace engine::render {

namespace {
constexpr int kGutter = 1;      // transparent texels between regions, against filtering bleed
constexpr int kWhiteSide = 4;   // sampled at its centre, so filtering never reaches its edge

// Empty texels are white and transparent, like the pictures' own margins, so
// a scaled picture filtered against its gutter gets no dark fringe.
void clearTexels(std::uint8_t* texels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        texels[i * 4] = texels[i * 4 + 1] = texels[i * 4 + 2] = 255;
        texels[i * 4 + 3] = 0;
    }
}
}  // namespace

Atlas::Atlas() : texels_(static_cast<std::size_t>(size_.x * size_.y * 4)) {
    clearTexels(texels_.data(), texels_.size() / 4);
    std::vector<std::uint8_t> white(kWhiteSide * kWhiteSide * 4, 255);
    // The first region of an empty atlas, so it always fits: it lands at (0, 0) and white_ becomes
    // (2, 2), in texels.
    const auto r = add(kWhiteSide, kWhiteSide, white.data(), kWhiteSide * 4);
    white_ = {r->x + kWhiteSide * 0.5f, r->y + kWhiteSide * 0.5f};
}

// First fit over the shelves, with the gutter counted on the right and top. A 15-texel-high
// picture needs 16, so it takes shelves 16 to 32 high.
std::optional<AtlasRegion> Atlas::place(int width, int height) {
    const int w = width + kGutter, h = height + kGutter;
    for (auto& s : shelves_) {
        // A shelf much taller than the item would waste its height: open another.
        if (h <= s.height && h * 2 >= s.height && s.cursor + w <= size_.x) {
            AtlasRegion r{s.cursor, s.y, width, height};
            s.cursor += w;
            return r;
        }
    }
    // Shelves are only ever appended, so the last one is the topmost and its upper edge is where
    // free space begins.
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (w > size_.x || top + h > size_.y) return std::nullopt;
    shelves_.push_back({top, h, w});
    return AtlasRegion{0, top, width, height};
}

// Width must stay fixed: rows then keep their byte offsets, so resizing the vector preserves the
// old texels and only the new tail needs clearing.
void Atlas::grow() {
    const std::size_t old = texels_.size();
    size_.y *= 2;
    texels_.resize(static_cast<std::size_t>(size_.x * size_.y * 4));
    clearTexels(texels_.data() + old, (texels_.size() - old) / 4);
    resized_ = true;
}

std::optional<AtlasRegion> Atlas::add(int width, int height, const std::uint8_t* rgba, int pitch) {
    if (width <= 0 || height <= 0) return std::nullopt;
    auto r = place(width, height);
    // Growing adds height only, so a picture wider than the atlas is refused without trying.
    while (!r && size_.y < kMaxSide && width + kGutter <= size_.x) {
        grow();
        r = place(width, height);
    }
    if (!r) return std::nullopt;
    for (int row = 0; row < height; ++row) {
        // Row 0 of the atlas region receives the picture's last row. The source steps by pitch,
        // which may exceed width * 4.
        const std::uint8_t* src = rgba + static_cast<std::ptrdiff_t>(height - 1 - row) * pitch;
        std::uint8_t* dst = texels_.data() + (static_cast<std::size_t>(r->y + row) * size_.x + r->x) * 4;
        std::memcpy(dst, src, static_cast<std::size_t>(width) * 4);
    }
    // With a resize pending the whole texture goes out anyway, so single regions need no entry.
    if (!resized_) dirty_.push_back(*r);
    return r;
}

std::uint32_t Atlas::texel(int x, int y) const {
    std::uint32_t v;
    std::memcpy(&v, texels_.data() + (static_cast<std::size_t>(y) * size_.x + x) * 4, 4);
    return v;
}

void Atlas::takeUpdates(RenderFrame& frame) {
    frame.atlasSize = size_;
    frame.atlasResized = resized_;
    frame.textureUpdates.clear();
    if (resized_) {
        // Sends a copy, as texels_ must stay for later additions; regions queued before the resize
        // are covered by it.
        frame.textureUpdates.push_back({0, 0, size_.x, size_.y, texels_});
    } else {
        for (const AtlasRegion& r : dirty_) {
            TextureUpdate u{r.x, r.y, r.width, r.height, {}};
            // The update's rows are packed tightly, without the atlas's row stride, hence the copy
            // row by row.
            u.rgba.resize(static_cast<std::size_t>(r.width * r.height * 4));
            for (int row = 0; row < r.height; ++row)
                std::memcpy(u.rgba.data() + static_cast<std::size_t>(row * r.width) * 4,
                            texels_.data() + (static_cast<std::size_t>(r.y + row) * size_.x + r.x) * 4,
                            static_cast<std::size_t>(r.width) * 4);
            frame.textureUpdates.push_back(std::move(u));
        }
    }
    dirty_.clear();
    resized_ = false;
}

}  // namespace engine::render
