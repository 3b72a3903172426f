#pragma once
// UiBatch: appends UI quads to a frame in submission order.
//
// A new command starts only when the clip rectangle changes; the next quad
// after a change back to the previous clip merges into the command before it
// only when that command is the last one (adjacent), never across others.
// A quad of one opaque colour (the atlas's white texel) with no clip hides
// whatever is under it: its indices go to the frame's opaque quads instead,
// which the backend draws first, so nothing under them is shaded at all.

#include "platform/render/RenderFrame.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>

namespace engine::render {

std::uint32_t packColor(const glm::vec4& rgba);
glm::vec4 unpackColor(std::uint32_t rgba);

class UiBatch {
public:
    // `whiteUv`: the atlas texel that is plain white (Atlas::whiteUv()).
    UiBatch(RenderFrame& frame, glm::vec2 whiteUv) : frame_(frame), white_(whiteUv) {}

    void setClip(std::optional<ClipRect> clip) { clip_ = clip; }
    // A quad from `min` to `max` (window pixels, y up) showing atlas texels uvMin..uvMax.
    void quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, std::uint32_t rgba);
    // The same quad turned by `radians` anticlockwise about its centre; always blended.
    void turnedQuad(glm::vec2 min, glm::vec2 max, float radians, glm::vec2 uvMin, glm::vec2 uvMax, std::uint32_t rgba);

private:
    RenderFrame& frame_;
    glm::vec2 white_;
    std::optional<ClipRect> clip_;
};

}  // namespace engine::render
