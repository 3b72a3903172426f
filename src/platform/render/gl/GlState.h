#pragma once
// A small cache of the GL state the renderer sets, so repeated binds and
// toggles cost nothing. The renderer owns all GL state: each pass sets what
// it needs through here; invalidate() forgets everything (a new context, or
// someone else touched GL). Types are GL's, spelled as plain integers so this
// header needs no GL include.

#include <array>

namespace engine::render::gl {

class GlState {
public:
    enum Cap { Blend, DepthTest, CullFace, ScissorTest, kCapCount };

    void invalidate();
    void useProgram(unsigned program);
    void bindVertexArray(unsigned vao);
    void bindArrayBuffer(unsigned buffer);
    void bindTexture2D(unsigned texture);
    void bindFramebuffer(unsigned framebuffer);
    void set(Cap cap, bool on);

private:
    static constexpr unsigned kUnknown = ~0u;
    unsigned program_ = kUnknown, vao_ = kUnknown, arrayBuffer_ = kUnknown, texture_ = kUnknown,
             framebuffer_ = kUnknown;
    std::array<int, kCapCount> caps_{-1, -1, -1, -1};
};

}  // namespace engine::render::gl
