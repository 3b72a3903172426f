#pragma once
// The effects pass: every effect quad of the frame (RenderFrame::effects) in
// one draw, after the world and the models, depth-tested against them and
// writing no depth, premultiplied-alpha blended (additive glows and covering
// puffs in the same call). The quads' indices are one fixed pattern, grown
// as the frame's quads outnumber it. Needs the context current from start()
// to the destructor.

#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlPrograms.h"
#include "platform/render/gl/GlState.h"

#include <cstddef>
#include <string>

namespace engine::render::gl {

class GlEffects {
public:
    GlEffects() = default;
    GlEffects(const GlEffects&) = delete;
    GlEffects& operator=(const GlEffects&) = delete;
    ~GlEffects();

    bool start(Dialect dialect, GlState& state, std::string& error);
    // With the world's depth range set and its depth buffer filled.
    void draw(const RenderFrame& frame, GlState& state, FrameStats& stats);

private:
    void growIndices(std::size_t quads, GlState& state);

    unsigned program_ = 0, vao_ = 0, vertices_ = 0, indices_ = 0;
    std::size_t vertexCapacity_ = 0, indexedQuads_ = 0;
    int viewProjection_ = -1, tint_ = -1, tintOffset_ = -1;
};

}  // namespace engine::render::gl
