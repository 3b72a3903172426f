/*
 * Rectangles become vertices and indices in the frame that the batch refers to. Each drawn quad
 * adds four vertices to one shared array, while its six indices go either to the opaque list or to
 * the blended list, which is cut into commands by clip rectangle.
 */
#include "platform/render/UiBatch.h"

#include <glm/common.hpp>

#include <cmath>

namespace engine::render {

// Clamping first keeps each channel within its byte, with red lowest and alpha highest: (1, 0.5,
// 0, 1) gives 0xFF0080FF.
std::uint32_t packColor(const glm::vec4& rgba) {
    const glm::vec4 c = glm::clamp(rgba, 0.0f, 1.0f) * 255.0f;
    const auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(v)); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

// Undoes packColor() up to its rounding: 0.5 was stored as 128 and comes back as about 0.502.
glm::vec4 unpackColor(std::uint32_t rgba) {
    const auto channel = [&](int i) { return static_cast<float>((rgba >> (8 * i)) & 0xFF) / 255.0f; };
    return {channel(0), channel(1), channel(2), channel(3)};
}

void UiBatch::quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, std::uint32_t rgba) {
    if (max.x <= min.x || max.y <= min.y || (rgba >> 24) == 0) return;
    // Every quad's four vertices, in submission order: the backend finds a
    // quad's place in the order (its depth) from its first vertex.
    const auto base = static_cast<std::uint32_t>(frame_.uiVertices.size());
    frame_.uiVertices.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, rgba});
    frame_.uiVertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, rgba});
    frame_.uiVertices.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, rgba});
    frame_.uiVertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, rgba});

    // The opaque indices carry no clip, so a clipped quad has to take the blended path even when
    // its colour is solid.
    const bool opaque = (rgba >> 24) == 0xFF && uvMin == white_ && uvMax == white_ && !clip_;
    if (opaque) {
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) frame_.uiOpaqueIndices.push_back(base + i);
        return;
    }
    auto& cmds = frame_.uiCommands;
    const auto first = static_cast<std::uint32_t>(frame_.uiIndices.size());
    // Opaque quads in between don't end a command, as they add nothing to uiIndices: its indices
    // stay one unbroken run.
    if (cmds.empty() || cmds.back().clip != clip_) cmds.push_back({clip_, first, 0});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) frame_.uiIndices.push_back(base + i);
    cmds.back().indexCount += 6;
}

void UiBatch::turnedQuad(glm::vec2 min, glm::vec2 max, float radians, glm::vec2 uvMin, glm::vec2 uvMax,
                         std::uint32_t rgba) {
    if (max.x <= min.x || max.y <= min.y || (rgba >> 24) == 0) return;
    const glm::vec2 centre = 0.5f * (min + max), half = 0.5f * (max - min);
    const float c = std::cos(radians), s = std::sin(radians);
    // Positive angles turn anticlockwise because y is up: a quarter turn takes (1, 0) to (0, 1).
    const auto at = [&](float x, float y) { return centre + glm::vec2(c * x - s * y, s * x + c * y); };
    const auto base = static_cast<std::uint32_t>(frame_.uiVertices.size());
    // Corners keep the order quad() uses, so the same two triangles, 0-1-2 and 0-2-3, cover the
    // turned shape.
    frame_.uiVertices.push_back({at(-half.x, -half.y), {uvMin.x, uvMin.y}, rgba});
    frame_.uiVertices.push_back({at(half.x, -half.y), {uvMax.x, uvMin.y}, rgba});
    frame_.uiVertices.push_back({at(half.x, half.y), {uvMax.x, uvMax.y}, rgba});
    frame_.uiVertices.push_back({at(-half.x, half.y), {uvMin.x, uvMax.y}, rgba});
    auto& cmds = frame_.uiCommands;
    const auto first = static_cast<std::uint32_t>(frame_.uiIndices.size());
    if (cmds.empty() || cmds.back().clip != clip_) cmds.push_back({clip_, first, 0});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) frame_.uiIndices.push_back(base + i);
    cmds.back().indexCount += 6;
}

}  // namespace engine::render
