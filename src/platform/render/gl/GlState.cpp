/*
 * Drops redundant GL calls: each setter compares its argument with the remembered value, and only
 * on a difference calls GL and records the new one.
 */
#include "platform/render/gl/GlState.h"

#include <epoxy/gl.h>

namespace engine::render::gl {

// A fresh object holds ~0u and -1, which match neither a bind of 0 nor a toggle to off, so the
// next setter calls reach GL.
void GlState::invalidate() { *this = GlState{}; }

void GlState::useProgram(unsigned program) {
    if (program_ == program) return;
    glUseProgram(program);
    program_ = program;
}

void GlState::bindVertexArray(unsigned vao) {
    if (vao_ == vao) return;
    glBindVertexArray(vao);
    vao_ = vao;
}

void GlState::bindArrayBuffer(unsigned buffer) {
    if (arrayBuffer_ == buffer) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    arrayBuffer_ = buffer;
}

void GlState::bindTexture2D(unsigned texture) {
    if (texture_ == texture) return;
    // glBindTexture acts on the active unit, and the one cached name stands for unit 0.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    texture_ = texture;
}

void GlState::bindFramebuffer(unsigned framebuffer) {
    if (framebuffer_ == framebuffer) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    framebuffer_ = framebuffer;
}

void GlState::set(Cap cap, bool on) {
    if (caps_[cap] == static_cast<int>(on)) return;
    // Indexed by Cap, so the order must follow the enum.
    static constexpr GLenum kNames[kCapCount] = {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST};
    if (on) glEnable(kNames[cap]);
    else glDisable(kNames[cap]);
    caps_[cap] = on;
}

}  // namespace engine::render::gl
