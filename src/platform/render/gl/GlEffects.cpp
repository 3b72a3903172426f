/*
 * Draws the frame's effect quads as soft round shapes with a single indexed call. start() links
 * the program and records the vertex layout and both buffers in one vertex array, so draw() has
 * only to extend the index pattern if needed, refill the vertices, set the blending and draw. The
 * index pattern depends on the number of quads alone and is kept between frames.
 */
#include "platform/render/gl/GlEffects.h"

#include "platform/render/gl/GlBuffers.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::render::gl {

namespace {

namespace loc {
// These must match the layout locations written in kVertex.
constexpr unsigned kPosition = 0, kShape = 1, kColor = 2;
}

constexpr std::size_t kFirstQuads = 1024;

// The shape coordinate is interpolated across the quad and sets the falloff in kFragment: at
// length 0.5 the factor is (1 - 0.25) squared, about 0.56, and from length 1 outwards it is 0.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aShape;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vShape;
out vec4 vColor;
void main() {
    vShape = aShape;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Premultiplied: rgb is the light it gives, a how much it covers. Under a
// folded see-through panel the light is tinted as the world is, and what it
// covers takes the panel's own colour in its place.
constexpr const char* kFragment = R"(
in vec2 vShape;
in vec4 vColor;
uniform vec3 uTint;
uniform vec3 uTintOffset;
out vec4 fragColor;
void main() {
    float f = clamp(1.0 - dot(vShape, vShape), 0.0, 1.0);
    f *= f;
    fragColor = vec4(vColor.rgb * uTint + uTintOffset * vColor.a, vColor.a) * f;
}
)";

}  // namespace

GlEffects::~GlEffects() {
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
    glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

bool GlEffects::start(Dialect dialect, GlState& state, std::string& error) {
    program_ = linkProgram(dialect, kVertex, kFragment, error);
    if (!program_) return false;
    viewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    tint_ = glGetUniformLocation(program_, "uTint");
    tintOffset_ = glGetUniformLocation(program_, "uTintOffset");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    state.bindVertexArray(vao_);
    state.bindArrayBuffer(vertices_);
    glEnableVertexAttribArray(loc::kPosition);
    // The pointer records the buffer bound now. Refilling gives that same buffer name new storage,
    // so the layout needn't be set again in draw().
    glVertexAttribPointer(loc::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(loc::kShape);
    glVertexAttribPointer(loc::kShape, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<void*>(offsetof(EffectVertex, shape)));
    glEnableVertexAttribArray(loc::kColor);
    // Normalized, so the colour's bytes 0..255 reach the shader as 0..1.
    glVertexAttribPointer(loc::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(EffectVertex),
                          reinterpret_cast<void*>(offsetof(EffectVertex, rgba)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);  // part of the vertex array's state
    return true;
}

void GlEffects::growIndices(std::size_t quads, GlState& state) {
    if (quads <= indexedQuads_) return;
    // At least doubling keeps regrowth rare: going past 1024 quads with 1500 makes room for 2048,
    // while 5000 gets exactly 5000.
    const std::size_t count = std::max({quads, kFirstQuads, indexedQuads_ * 2});
    std::vector<std::uint32_t> pattern;
    pattern.reserve(count * 6);
    // Quad q uses vertices 4q to 4q + 3: quad 2 gives 8, 9, 10, 8, 10, 11.
    for (std::uint32_t q = 0; q < count; ++q)
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) pattern.push_back(q * 4 + i);
    // The element buffer target belongs to the bound vertex array, so without this the upload
    // would overwrite another mesh's indices.
    state.bindVertexArray(vao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(pattern.size() * sizeof(std::uint32_t)),
                 pattern.data(), GL_STATIC_DRAW);
    indexedQuads_ = count;
}

void GlEffects::draw(const RenderFrame& frame, GlState& state, FrameStats& stats) {
    if (!frame.camera || frame.effects.empty()) return;
    const std::size_t quads = frame.effects.size() / 4;
    growIndices(quads, state);
    state.bindVertexArray(vao_);
    fillStreamBuffer(state, GL_ARRAY_BUFFER, vertices_, vertexCapacity_, frame.effects.data(),
                     frame.effects.size() * sizeof(EffectVertex));

    state.set(GlState::DepthTest, true);
    state.set(GlState::CullFace, false);
    state.set(GlState::Blend, true);
    state.set(GlState::ScissorTest, false);
    // Overlapping effects must not hide one another, so they test depth but leave it unchanged.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LESS);
    glBlendEquation(GL_FUNC_ADD);
    // The source factor is one because the shader has already multiplied by coverage: alpha 0
    // purely adds light, alpha 1 replaces what is behind.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    state.useProgram(program_);
    const CameraView& cam = *frame.camera;
    const glm::mat4 viewProjection = cam.projection * cam.view;
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(tint_, 1, glm::value_ptr(frame.worldTint));
    glUniform3fv(tintOffset_, 1, glm::value_ptr(frame.worldTintOffset));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    // Depth writes go back on for whatever draws next; a depth buffer clear obeys this mask too.
    glDepthMask(GL_TRUE);
}

}  // namespace engine::render::gl
