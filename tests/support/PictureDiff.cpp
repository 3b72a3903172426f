/*
 * Measures how far two RGBA pictures lie apart, reads a PNG into the same four-byte layout, and
 * paints where two pictures differ. The count and the painted image rest on one measure, a pixel's
 * largest red, green or blue gap, so with equal tolerance they mark the same pixels. Alpha is
 * never compared.
 */
#include "support/PictureDiff.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

namespace testing_support {

using engine::render::Screenshot;

namespace {

int channelDifference(const std::uint8_t* a, const std::uint8_t* b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

}  // namespace

PictureDiff comparePictures(const Screenshot& a, const Screenshot& b, int tolerance) {
    PictureDiff diff;
    diff.sameSize = a.width == b.width && a.height == b.height && !a.empty() &&
                    a.rgba.size() == b.rgba.size();
    if (!diff.sameSize) return diff;
    diff.pixels = a.width * a.height;
    for (int i = 0; i < diff.pixels; ++i) {
        const int d = channelDifference(&a.rgba[static_cast<std::size_t>(i) * 4], &b.rgba[static_cast<std::size_t>(i) * 4]);
        if (d > tolerance) ++diff.differing;
        // Strictly greater, so the first of equally bad pixels in row order is kept. In a picture
        // 100 wide, i = 250 gives worstX 50 and worstY 2.
        if (d > diff.largest) {
            diff.largest = d;
            diff.worstX = i % a.width;
            diff.worstY = i / a.width;
        }
    }
    return diff;
}

Screenshot loadPng(const std::string& path, std::string* error) {
    Screenshot shot;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return shot;
    }
    // RGBA32 names a byte order, red first on either endianness, which the channel indices rely
    // on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return shot;
    }
    shot.width = rgba->w;
    shot.height = rgba->h;
    shot.rgba.resize(static_cast<std::size_t>(shot.width) * shot.height * 4);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // Row by row, because SDL's pitch may exceed width * 4 while the Screenshot has no padding.
    for (int y = 0; y < shot.height; ++y)
        std::copy_n(pixels + static_cast<std::size_t>(y) * rgba->pitch, static_cast<std::size_t>(shot.width) * 4,
                    shot.rgba.data() + static_cast<std::size_t>(y) * shot.width * 4);
    SDL_FreeSurface(rgba);
    for (std::size_t i = 3; i < shot.rgba.size(); i += 4) shot.rgba[i] = 255;
    return shot;
}

Screenshot differenceImage(const Screenshot& a, const Screenshot& b, int tolerance) {
    Screenshot out = a;
    if (a.rgba.size() != b.rgba.size()) return out;
    for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
        if (channelDifference(&a.rgba[i], &b.rgba[i]) > tolerance) {
            out.rgba[i] = 255, out.rgba[i + 1] = 0, out.rgba[i + 2] = 0;
        } else {
            // A third of the brightness, 255 becoming 85, lets the red marks stand out.
            for (int c = 0; c < 3; ++c) out.rgba[i + c] = static_cast<std::uint8_t>(a.rgba[i + c] / 3);
        }
    }
    return out;
}

}  // namespace testing_support
