#pragma once
// UiBatch: appends UI quads to a frame in submission order.
//
// A new command starts only when the clip rectangle changes; the next quad
// after a change back to the previous clip merges into the command before it
// only when that command is the last one (adjacent), never across others.

#include "platform/render/RenderFrame.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>

namespace engine::render {

std::uint32_t packColor(const glm::vec4& rgba);

class UiBatch {
public:
    explicit UiBatch(RenderFrame& frame) : frame_(frame) {}

    void setClip(std::optional<ClipRect> clip) { clip_ = clip; }
    // A quad from `min` to `max` (window pixels, y up) showing atlas texels uvMin..uvMax.
    void quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, std::uint32_t rgba);

private:
    RenderFrame& frame_;
    std::optional<ClipRect> clip_;
};

}  // namespace engine::render
