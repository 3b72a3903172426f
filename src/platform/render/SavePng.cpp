/*
 * Encodes a screenshot to disk through a temporary SDL surface; each failure it detects leaves
 * through one helper, which returns false and hands over the reason if the caller wants it.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::render {

bool savePng(const Screenshot& shot, const std::string& path, std::string* error) {
    const auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (shot.empty()) return fail("no frame has been drawn");
    // The surface borrows the pixels; SDL_image only reads them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(shot.rgba.data()), shot.width,
                                                              shot.height, 32, shot.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return fail(SDL_GetError());
    const int result = IMG_SavePNG(surface, path.c_str());
    // Freed before the result is checked, so success and failure both release it; the pixels stay
    // with `shot`.
    SDL_FreeSurface(surface);
    if (result != 0) return fail(IMG_GetError());
    return true;
}

}  // namespace engine::render
