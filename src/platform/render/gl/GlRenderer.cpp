// The GL 3.3 core backend: draws a RenderFrame into an offscreen framebuffer
// of the window's size, then copies it to the window's back buffer.
//
// Per frame: the atlas changes are uploaded, every buffer is filled once
// (all instances in one buffer, all UI vertices and indices in two), the
// world pass draws one instanced call per mesh, the UI pass one call per
// command. GL objects persist and grow; the destructor needs the context
// current.

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeMeshes.h"
#include "platform/render/gl/GlModels.h"
#include "platform/render/gl/GlPrograms.h"
#include "platform/render/gl/GlState.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <map>
#include <tuple>

namespace engine::render {

namespace {

using gl::GlState;

#ifndef NDEBUG
void checkGl(Log& log, const char* where) {
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) log.error("GL error 0x{:x} in {}", e, where);
}
#else
void checkGl(Log&, const char*) {}
#endif

struct GlMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
};

class GlRenderer final : public Renderer {
public:
    explicit GlRenderer(World& world) : log_(world.log()), builder_(world.log()) {}
    ~GlRenderer() override;
    bool start();

    void draw(World& world, const UiSystem& ui, const ScreenSpace& screen) override;
    FrameStats stats() const override { return stats_; }
    Screenshot lastFrame() const override;

private:
    void ensureTarget(glm::ivec2 size);
    void uploadAtlas();
    void drawWorld();
    void drawUi();
    GlMesh& mesh(MeshKey key);
    // Fills a buffer with this frame's data, growing it when needed.
    void fill(GLenum target, GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes);

    Log& log_;
    FrameBuilder builder_;
    RenderFrame frame_;
    FrameStats stats_;
    GlState state_;

    gl::WorldProgram world_;
    gl::UiProgram ui_;
    gl::GlModels models_;
    std::map<std::tuple<int, int, bool>, GlMesh> meshes_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::vector<Instance> instanceScratch_;
    GLuint uiVao_ = 0, uiVertices_ = 0, uiIndices_ = 0;
    std::size_t uiVertexCapacity_ = 0, uiIndexCapacity_ = 0;
    GLuint atlas_ = 0;
    glm::ivec2 atlasSize_{0, 0};

    GLuint framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    glm::ivec2 targetSize_{0, 0};
    bool drawn_ = false;
};

bool GlRenderer::start() {
    if (epoxy_gl_version() < 33) {
        log_.error("renderer: OpenGL 3.3 is needed, the context offers {}.{}", epoxy_gl_version() / 10,
                   epoxy_gl_version() % 10);
        return false;
    }
    std::string error;
    world_ = gl::buildWorldProgram(error);
    if (world_.id) ui_ = gl::buildUiProgram(error);
    if (!world_.id || !ui_.id || !models_.start(error)) {
        log_.error("renderer: a shader did not build: {}", error);
        return false;
    }
    glGenBuffers(1, &instanceBuffer_);

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVertices_);
    glGenBuffers(1, &uiIndices_);
    state_.bindVertexArray(uiVao_);
    state_.bindArrayBuffer(uiVertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices_);  // part of the vertex array's state
    glEnableVertexAttribArray(gl::attrib::kUiPosition);
    glVertexAttribPointer(gl::attrib::kUiPosition, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, pos)));
    glEnableVertexAttribArray(gl::attrib::kUiUv);
    glVertexAttribPointer(gl::attrib::kUiUv, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(gl::attrib::kUiColor);
    glVertexAttribPointer(gl::attrib::kUiColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, rgba)));

    glGenTextures(1, &atlas_);
    state_.bindTexture2D(atlas_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    state_.useProgram(ui_.id);
    glUniform1i(ui_.atlas, 0);
    checkGl(log_, "start-up");
    return true;
}

GlRenderer::~GlRenderer() {
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVertices_);
    glDeleteBuffers(1, &uiIndices_);
    glDeleteTextures(1, &atlas_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    if (world_.id) glDeleteProgram(world_.id);
    if (ui_.id) glDeleteProgram(ui_.id);
}

void GlRenderer::fill(GLenum target, GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    if (target == GL_ARRAY_BUFFER) state_.bindArrayBuffer(buffer);
    else glBindBuffer(target, buffer);  // element buffers belong to the bound vertex array
    capacity = std::max(bytes, capacity);
    // Fresh storage each frame (the driver may still read last frame's), then one upload.
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void GlRenderer::ensureTarget(glm::ivec2 size) {
    if (size == targetSize_ && framebuffer_) return;
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colorBuffer_);
        glGenRenderbuffers(1, &depthBuffer_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    state_.bindFramebuffer(framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log_.error("renderer: the {}x{} offscreen framebuffer is incomplete", size.x, size.y);
    targetSize_ = size;
}

GlMesh& GlRenderer::mesh(MeshKey key) {
    const auto id = std::make_tuple(static_cast<int>(key.shape), key.capsuleRatio, key.coarse);
    if (auto it = meshes_.find(id); it != meshes_.end()) return it->second;
    const MeshData data = unitMesh(key);
    GlMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertices);
    glGenBuffers(1, &m.indices);
    state_.bindVertexArray(m.vao);
    state_.bindArrayBuffer(m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(gl::attrib::kPosition);
    glVertexAttribPointer(gl::attrib::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(gl::attrib::kNormal);
    glVertexAttribPointer(gl::attrib::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    // Per-instance attributes; their pointers are set per draw, into the shared instance buffer.
    for (unsigned i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(gl::attrib::kModel + i);
        glVertexAttribDivisor(gl::attrib::kModel + i, 1);
    }
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    checkGl(log_, "mesh creation");
    return meshes_.emplace(id, m).first->second;
}

void GlRenderer::uploadAtlas() {
    state_.bindTexture2D(atlas_);
    if (frame_.atlasResized || frame_.atlasSize != atlasSize_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, frame_.atlasSize.x, frame_.atlasSize.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        atlasSize_ = frame_.atlasSize;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    for (const TextureUpdate& u : frame_.textureUpdates) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, u.x, u.y, u.width, u.height, GL_RGBA, GL_UNSIGNED_BYTE, u.rgba.data());
        ++stats_.textureUploads;
    }
    checkGl(log_, "atlas upload");
}

void GlRenderer::drawWorld() {
    if (!frame_.camera) return;
    instanceScratch_.clear();
    for (const auto& batch : frame_.world)
        instanceScratch_.insert(instanceScratch_.end(), batch.instances.begin(), batch.instances.end());
    fill(GL_ARRAY_BUFFER, instanceBuffer_, instanceCapacity_, instanceScratch_.data(),
         instanceScratch_.size() * sizeof(Instance));
    state_.bindArrayBuffer(instanceBuffer_);

    state_.set(GlState::DepthTest, true);
    state_.set(GlState::CullFace, true);
    state_.set(GlState::Blend, false);
    state_.set(GlState::ScissorTest, false);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);

    const CameraView& cam = *frame_.camera;
    state_.useProgram(world_.id);
    const glm::mat4 viewProjection = cam.projection * cam.view;
    glUniformMatrix4fv(world_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(world_.lightDirection, 1, glm::value_ptr(frame_.lightDirection));
    glUniform3fv(world_.ambient, 1, glm::value_ptr(frame_.ambient));
    glUniform3fv(world_.cameraPosition, 1, glm::value_ptr(cam.position));
    glUniform1i(world_.fog, frame_.fog.enabled ? 1 : 0);
    glUniform3fv(world_.fogColor, 1, glm::value_ptr(frame_.fog.color));
    glUniform1f(world_.fogDensity, frame_.fog.density);

    std::size_t first = 0;
    for (const auto& batch : frame_.world) {
        if (batch.instances.empty()) continue;
        GlMesh& m = mesh(batch.mesh);
        state_.bindVertexArray(m.vao);
        state_.bindArrayBuffer(instanceBuffer_);
        const std::size_t base = first * sizeof(Instance);
        for (unsigned i = 0; i < 4; ++i)
            glVertexAttribPointer(gl::attrib::kModel + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + offsetof(Instance, model) + i * sizeof(glm::vec4)));
        glVertexAttribPointer(gl::attrib::kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, color)));
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        ++stats_.drawCalls;
        first += batch.instances.size();
    }
    stats_.instances = static_cast<int>(first);
    checkGl(log_, "world pass");
}

void GlRenderer::drawUi() {
    stats_.uiVertices = static_cast<int>(frame_.uiVertices.size());
    if (frame_.uiCommands.empty()) return;
    state_.bindVertexArray(uiVao_);
    fill(GL_ARRAY_BUFFER, uiVertices_, uiVertexCapacity_, frame_.uiVertices.data(),
         frame_.uiVertices.size() * sizeof(UiVertex));
    state_.bindArrayBuffer(uiVertices_);
    fill(GL_ELEMENT_ARRAY_BUFFER, uiIndices_, uiIndexCapacity_, frame_.uiIndices.data(),
         frame_.uiIndices.size() * sizeof(std::uint32_t));

    state_.set(GlState::DepthTest, false);
    state_.set(GlState::CullFace, false);
    state_.set(GlState::Blend, true);
    state_.set(GlState::ScissorTest, true);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    state_.useProgram(ui_.id);
    state_.bindTexture2D(atlas_);
    glUniform2f(ui_.viewport, static_cast<float>(frame_.viewport.x), static_cast<float>(frame_.viewport.y));

    for (const UiCommand& cmd : frame_.uiCommands) {
        if (cmd.indexCount == 0) continue;
        const ClipRect clip = cmd.clip.value_or(ClipRect{0, 0, frame_.viewport.x, frame_.viewport.y});
        if (clip.width <= 0 || clip.height <= 0) continue;
        // Window pixels with the origin bottom-left, as GL's scissor wants.
        glScissor(clip.x, clip.y, clip.width, clip.height);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(cmd.indexOffset) * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
    }
    checkGl(log_, "UI pass");
}

void GlRenderer::draw(World& world, const UiSystem& ui, const ScreenSpace& screen) {
    builder_.build(world, ui, screen, frame_);
    stats_ = {};
    const glm::ivec2 size = glm::max(frame_.viewport, glm::ivec2(1));
    ensureTarget(size);
    uploadAtlas();

    state_.bindFramebuffer(framebuffer_);
    glViewport(0, 0, size.x, size.y);
    state_.set(GlState::ScissorTest, false);
    glDepthMask(GL_TRUE);
    glClearColor(frame_.clearColor.r, frame_.clearColor.g, frame_.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawWorld();
    models_.draw(frame_, state_, stats_);
    drawUi();

    // To the window's back buffer; the caller swaps.
    state_.set(GlState::ScissorTest, false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    state_.bindFramebuffer(0);
    drawn_ = true;
    checkGl(log_, "present");
}

Screenshot GlRenderer::lastFrame() const {
    Screenshot shot;
    if (!drawn_) return shot;
    shot.width = targetSize_.x;
    shot.height = targetSize_.y;
    shot.rgba.resize(static_cast<std::size_t>(shot.width * shot.height * 4));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, shot.width, shot.height, GL_RGBA, GL_UNSIGNED_BYTE, shot.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run bottom to top.
    const std::size_t pitch = static_cast<std::size_t>(shot.width) * 4;
    std::vector<std::uint8_t> row(pitch);
    for (int y = 0; y < shot.height / 2; ++y) {
        std::uint8_t* a = shot.rgba.data() + y * pitch;
        std::uint8_t* b = shot.rgba.data() + (shot.height - 1 - y) * pitch;
        std::copy(a, a + pitch, row.data());
        std::copy(b, b + pitch, a);
        std::copy(row.data(), row.data() + pitch, b);
    }
    for (std::size_t i = 3; i < shot.rgba.size(); i += 4) shot.rgba[i] = 255;
    return shot;
}

}  // namespace

std::unique_ptr<Renderer> makeGlRenderer(World& world) {
    auto renderer = std::make_unique<GlRenderer>(world);
    if (!renderer->start()) return nullptr;
    return renderer;
}

}  // namespace engine::render
