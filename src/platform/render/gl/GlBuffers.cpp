/*
 * Creates, frees and refills GL buffers, binding vertex arrays and array buffers through GlState
 * and other targets directly.
 */
#include "platform/render/gl/GlBuffers.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine::render::gl {

GlMesh uploadMesh(GlState& state, const void* vertices, std::size_t vertexBytes, const std::uint32_t* indices,
                  std::size_t indexCount) {
    GlMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertices);
    glGenBuffers(1, &m.indices);
    state.bindVertexArray(m.vao);
    state.bindArrayBuffer(m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
    // The vertex array must already be bound here, as it records this element buffer for later
    // draws.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(std::uint32_t)), indices,
                 GL_STATIC_DRAW);
    m.indexCount = static_cast<int>(indexCount);
    return m;
}

void deleteMesh(GlMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
    // Zeroed names make a second call harmless, since GL ignores deletes of name 0.
    mesh = {};
}

void fillStreamBuffer(GlState& state, unsigned target, unsigned buffer, std::size_t& capacity, const void* data,
                      std::size_t bytes) {
    if (target == GL_ARRAY_BUFFER) state.bindArrayBuffer(buffer);
    else glBindBuffer(target, buffer);
    // Capacity never shrinks: fills of 100, 40 and 300 bytes allocate 100, 100 and 300. A fill of
    // zero bytes still replaces the storage.
    capacity = std::max(bytes, capacity);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine::render::gl
