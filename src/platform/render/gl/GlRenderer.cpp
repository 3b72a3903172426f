// The GL backend (OpenGL 3.3 core or OpenGL ES 3.0, one code path in
// the calls both share): draws a RenderFrame straight into the window's
// back buffer. No pass needs the picture as a texture, and on a software
// rasterizer a copy of every pixel costs as much as drawing most of them.
//
// Per frame: the atlas changes are uploaded, every buffer is filled once
// (all instances in one buffer, all UI vertices and indices in three), then
// three passes, each shading a pixel only where nothing drawn later hides it:
//   1. the opaque UI quads of one colour, nearest first, writing depth in
//      the front sliver of the depth range (kUiDepthShare): one draw, no
//      texture, no blending;
//   2. the world behind that sliver: the models, then one instanced draw per
//      mesh, each nearest first, so the depth test drops every world pixel
//      under opaque UI and most of those behind something nearer;
//   2b. the sky, where neither drew: a grid at the far plane coloured at its
//      corners, and a small patch over the sun's disc shaded per pixel;
//   then the effects (puffs, tracers, flashes): one draw, blended, tested
//      against the world's depth (gl/GlEffects);
//   3. the rest of the UI in submission order, blended, depth-tested against
//      the opaque quads submitted after it: one draw per command.
// At a render scale below 1 the 3D passes (2, 2b, the effects) go into an
// offscreen target of the scaled size first, which is then stretched over
// the window with a filtered blit; passes 1 and 3 follow at the window's
// own pixels, so the UI stays sharp. The opaque quads then no longer save
// world pixels, but a quarter of the pixels is saving enough.
// GL objects persist and grow; the destructor needs the context current.

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeMeshes.h"
#include "platform/render/SurfaceTextures.h"
#include "platform/render/gl/GlBuffers.h"
#include "platform/render/gl/GlEffects.h"
#include "platform/render/gl/GlModels.h"
#include "platform/render/gl/GlPrograms.h"
#include "platform/render/gl/GlState.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <tuple>

namespace engine::render {

namespace {

using gl::GlMesh;
using gl::GlState;

// The front of the depth range that the UI's quads share out by their order.
constexpr float kUiDepthShare = 1.0f / 256.0f;
// Units 0 and 1 are the UI atlas and the models' joints.
constexpr int kSurfaceTextureUnit = 2;

#ifndef NDEBUG
void checkGl(Log& log, const char* where) {
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) log.error("GL error 0x{:x} in {}", e, where);
}
#else
void checkGl(Log&, const char*) {}
#endif

class GlRenderer final : public Renderer {
public:
    explicit GlRenderer(World& world) : log_(world.log()), builder_(world.log()) {}
    ~GlRenderer() override;
    bool start();

    void draw(World& world, const UiSystem& ui, const ScreenSpace& screen) override;
    FrameStats stats() const override { return stats_; }
    Screenshot lastFrame() const override;
    DroppedCaches dropCaches() override;

private:
    void deleteMeshes();
    void makeSurfaceTextures();
    void uploadAtlas();
    void uploadUi();
    void drawOpaqueUi();
    void drawWorld();
    void opaqueWorldState();
    void drawSky();
    void drawUi();
    void drawScene();
    // The offscreen target for a scaled 3D view, (re)made at `size`.
    void sizeSceneTarget(glm::ivec2 size);
    void deleteSceneTarget();
    void setUiUniforms(const gl::UiProgram& program);
    void depthRange(float nearest, float farthest);
    GlMesh& mesh(MeshKey key);
    // Fills a buffer with this frame's data, growing it when needed.
    void fill(GLenum target, GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes);

    Log& log_;
    FrameBuilder builder_;
    RenderFrame frame_;
    FrameStats stats_;
    GlState state_;

    // By fog on, then round shapes: see worldProgram().
    std::array<gl::WorldProgram, 4> worldPrograms_;
    const gl::WorldProgram& worldProgram(bool fog, bool round) const { return worldPrograms_[fog * 2 + round]; }
    gl::Dialect dialect_ = gl::Dialect::Glsl330;
    gl::UiProgram ui_, flatUi_;
    gl::SkyProgram sky_, sunPatch_;
    GLuint skyVao_ = 0;  // no attributes: the triangle comes from the vertex ids
    gl::GlModels models_;
    gl::GlEffects effects_;
    std::map<std::tuple<int, int, bool>, GlMesh> meshes_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::vector<Instance> instanceScratch_;
    GLuint uiVao_ = 0, uiVertices_ = 0, uiIndices_ = 0, uiOpaqueIndices_ = 0;
    std::size_t uiVertexCapacity_ = 0, uiIndexCapacity_ = 0, uiOpaqueIndexCapacity_ = 0;
    GLuint atlas_ = 0;
    glm::ivec2 atlasSize_{0, 0};
    GLuint surfaces_ = 0;  // a 2D array, a layer a textured surface

    GLuint sceneTarget_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    glm::ivec2 sceneTargetSize_{0, 0};

    glm::ivec2 drawnSize_{0, 0};
    bool drawn_ = false;
};

bool GlRenderer::start() {
    // The shaders' dialect follows the context SDL actually made.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    log_.info("renderer: {}", version ? version : "(no version string)");
    const std::optional<gl::Dialect> dialect = gl::dialectFor(epoxy_is_desktop_gl(), epoxy_gl_version());
    if (!dialect) {
        log_.error("renderer: OpenGL 3.3 core or OpenGL ES 3.0 is needed, the context offers {}{}.{}",
                   epoxy_is_desktop_gl() ? "" : "ES ", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
        return false;
    }
    dialect_ = *dialect;
    std::string error;
    for (int i = 0; i < 4 && error.empty(); ++i)
        worldPrograms_[i] = gl::buildWorldProgram(dialect_, {i >= 2, i % 2 == 1}, error);
    if (error.empty()) ui_ = gl::buildUiProgram(dialect_, false, error);
    if (error.empty()) flatUi_ = gl::buildUiProgram(dialect_, true, error);
    if (error.empty()) sky_ = gl::buildSkyProgram(dialect_, error, gl::SkyPart::Grid);
    if (error.empty()) sunPatch_ = gl::buildSkyProgram(dialect_, error, gl::SkyPart::SunPatch);
    if (error.empty()) models_.start(dialect_, error);
    if (error.empty()) effects_.start(dialect_, state_, error);
    if (!error.empty()) {
        log_.error("renderer: a shader did not build: {}", error);
        return false;
    }
    glGenBuffers(1, &instanceBuffer_);

    glGenVertexArrays(1, &skyVao_);
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVertices_);
    glGenBuffers(1, &uiIndices_);
    glGenBuffers(1, &uiOpaqueIndices_);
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
    glEnableVertexAttribArray(gl::attrib::kUiOffset);
    glVertexAttribPointer(gl::attrib::kUiOffset, 3, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, offset)));

    glGenTextures(1, &atlas_);
    state_.bindTexture2D(atlas_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    makeSurfaceTextures();
    for (const gl::WorldProgram& p : worldPrograms_) {
        if (p.surfaces < 0) continue;
        state_.useProgram(p.id);
        glUniform1i(p.surfaces, kSurfaceTextureUnit);
        glUniform1f(p.tileMetres, kSurfaceTileMetres);
    }

    state_.useProgram(ui_.id);
    glUniform1i(ui_.atlas, 0);
    glUniform1f(ui_.uiDepth, kUiDepthShare);
    state_.useProgram(flatUi_.id);
    glUniform1f(flatUi_.uiDepth, kUiDepthShare);
    checkGl(log_, "start-up");
    return true;
}

// Made once and left bound on a unit of its own: nothing else draws with it.
void GlRenderer::makeSurfaceTextures() {
    glGenTextures(1, &surfaces_);
    glActiveTexture(GL_TEXTURE0 + kSurfaceTextureUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kSurfaceTextureSize, kSurfaceTextureSize,
                 static_cast<GLsizei>(kTexturedSurfaces.size()), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    for (const Surface s : kTexturedSurfaces) {
        const std::vector<std::uint8_t> texels = surfaceTexture(s);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, surfaceLayer(s) - 1, kSurfaceTextureSize, kSurfaceTextureSize, 1,
                        GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    }
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    // One texel of the nearest mip a fragment: on the software rasterizer a
    // filtered fetch made the level frame a third dearer, this a tenth; at
    // 3 cm a texel the grain reads the same from a player's height.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glActiveTexture(GL_TEXTURE0);
    checkGl(log_, "surface textures");
}

void GlRenderer::deleteMeshes() {
    for (auto& [key, m] : meshes_) gl::deleteMesh(m);
    meshes_.clear();
}

DroppedCaches GlRenderer::dropCaches() {
    const DroppedCaches dropped{builder_.dropGlyphs(), meshes_.size() + models_.dropMeshes()};
    deleteMeshes();
    state_.invalidate();  // a deleted name may come back from the next glGen*
    return dropped;
}

void GlRenderer::deleteSceneTarget() {
    if (sceneTarget_) glDeleteFramebuffers(1, &sceneTarget_);
    if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
    sceneTarget_ = sceneColor_ = sceneDepth_ = 0;
    sceneTargetSize_ = {0, 0};
}

void GlRenderer::sizeSceneTarget(glm::ivec2 size) {
    if (sceneTarget_ && sceneTargetSize_ == size) return;
    deleteSceneTarget();
    glGenFramebuffers(1, &sceneTarget_);
    glGenRenderbuffers(1, &sceneColor_);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    state_.bindFramebuffer(sceneTarget_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log_.error("renderer: the scaled view's target is incomplete at {}x{}", size.x, size.y);
    sceneTargetSize_ = size;
    checkGl(log_, "scaled view target");
}

GlRenderer::~GlRenderer() {
    deleteMeshes();
    deleteSceneTarget();
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteVertexArrays(1, &skyVao_);
    if (sky_.id) glDeleteProgram(sky_.id);
    if (sunPatch_.id) glDeleteProgram(sunPatch_.id);
    glDeleteBuffers(1, &uiVertices_);
    glDeleteBuffers(1, &uiIndices_);
    glDeleteBuffers(1, &uiOpaqueIndices_);
    glDeleteTextures(1, &atlas_);
    glDeleteTextures(1, &surfaces_);
    for (const gl::WorldProgram& p : worldPrograms_)
        if (p.id) glDeleteProgram(p.id);
    if (ui_.id) glDeleteProgram(ui_.id);
    if (flatUi_.id) glDeleteProgram(flatUi_.id);
}

void GlRenderer::fill(GLenum target, GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    gl::fillStreamBuffer(state_, target, buffer, capacity, data, bytes);
}

GlMesh& GlRenderer::mesh(MeshKey key) {
    const auto id = std::make_tuple(static_cast<int>(key.shape), key.capsuleRatio, key.coarse);
    if (auto it = meshes_.find(id); it != meshes_.end()) return it->second;
    const MeshData data = unitMesh(key);
    GlMesh m = gl::uploadMesh(state_, data.vertices.data(), data.vertices.size() * sizeof(MeshVertex),
                              data.indices.data(), data.indices.size());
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
    // Nearest first within each mesh's draw: the depth test then spares the
    // pixels of what stands behind, which a software rasterizer pays for.
    const glm::vec3 eye = frame_.camera->position;
    auto nearer = [&](const Instance& a, const Instance& b) {
        const glm::vec3 da = glm::vec3(a.model[3]) - eye, db = glm::vec3(b.model[3]) - eye;
        return glm::dot(da, da) < glm::dot(db, db);
    };
    for (const auto& batch : frame_.world) {
        const auto from = instanceScratch_.insert(instanceScratch_.end(), batch.instances.begin(), batch.instances.end());
        std::sort(from, instanceScratch_.end(), nearer);
    }
    fill(GL_ARRAY_BUFFER, instanceBuffer_, instanceCapacity_, instanceScratch_.data(),
         instanceScratch_.size() * sizeof(Instance));
    state_.bindArrayBuffer(instanceBuffer_);

    opaqueWorldState();

    const CameraView& cam = *frame_.camera;
    const bool fog = frame_.fog.enabled;
    const glm::mat4 viewProjection = cam.projection * cam.view;
    for (bool round : {false, true}) {
        const gl::WorldProgram& program = worldProgram(fog, round);
        state_.useProgram(program.id);
        glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(program.lightDirection, 1, glm::value_ptr(frame_.lightDirection));
        glUniform3fv(program.ambient, 1, glm::value_ptr(frame_.ambient));
        glUniform3fv(program.tint, 1, glm::value_ptr(frame_.worldTint));
        glUniform3fv(program.tintOffset, 1, glm::value_ptr(frame_.worldTintOffset));
        if (fog) {
            glUniform3fv(program.cameraPosition, 1, glm::value_ptr(cam.position));
            glUniform3fv(program.fogColor, 1, glm::value_ptr(frame_.fog.color));
            glUniform1f(program.fogDensity2, frame_.fog.density * frame_.fog.density);
        }
    }

    std::size_t first = 0;
    for (const auto& batch : frame_.world) {
        if (batch.instances.empty()) continue;
        GlMesh& m = mesh(batch.mesh);
        const bool round = batch.mesh.shape == MeshShape::Sphere || batch.mesh.shape == MeshShape::Capsule;
        state_.useProgram(worldProgram(fog, round).id);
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
    stats_.instances += static_cast<int>(first);
    checkGl(log_, "world pass");
}

void GlRenderer::opaqueWorldState() {
    state_.set(GlState::DepthTest, true);
    state_.set(GlState::CullFace, true);
    state_.set(GlState::Blend, false);
    state_.set(GlState::ScissorTest, false);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    depthRange(kUiDepthShare, 1.0f);  // behind every UI quad
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
}

void GlRenderer::drawSky() {
    if (!frame_.camera || !frame_.sky) return;
    const SkyView& sky = *frame_.sky;
    const CameraView& cam = *frame_.camera;
    // Screen corners (±1) to rays in the world: the view's half extents at
    // unit distance, turned as the camera is.
    const glm::mat3 turn = glm::transpose(glm::mat3(cam.view));
    const glm::mat3 extents(glm::vec3(1.0f / cam.projection[0][0], 0.0f, 0.0f),
                            glm::vec3(0.0f, 1.0f / cam.projection[1][1], 0.0f), glm::vec3(0.0f, 0.0f, -1.0f));
    const glm::mat3 rayBasis = turn * extents;

    state_.set(GlState::DepthTest, true);
    state_.set(GlState::CullFace, false);
    state_.set(GlState::Blend, false);
    state_.set(GlState::ScissorTest, false);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);  // the far plane itself, where the clear left it
    depthRange(kUiDepthShare, 1.0f);
    state_.bindVertexArray(skyVao_);
    const std::optional<glm::vec4>& patch = sky.sunPatch;
    for (const gl::SkyProgram* program : {&sky_, &sunPatch_}) {
        if (program == &sunPatch_ && !patch) break;
        state_.useProgram(program->id);
        glUniformMatrix3fv(program->rayBasis, 1, GL_FALSE, glm::value_ptr(rayBasis));
        glUniform3fv(program->horizon, 1, glm::value_ptr(sky.horizon));
        glUniform3fv(program->zenith, 1, glm::value_ptr(sky.zenith));
        glUniform3fv(program->towardsSun, 1, glm::value_ptr(sky.towardsSun));
        glUniform3fv(program->sun, 1, glm::value_ptr(sky.sun));
        glUniform3fv(program->tint, 1, glm::value_ptr(frame_.worldTint));
        glUniform3fv(program->tintOffset, 1, glm::value_ptr(frame_.worldTintOffset));
        if (program == &sky_) {
            glDrawArrays(GL_TRIANGLES, 0, gl::kSkyGridVertices);
        } else {
            // Over the grid's pixels there: the disc's edge is sharper than its cells.
            glUniform4fv(program->patch, 1, glm::value_ptr(*patch));
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        ++stats_.drawCalls;
    }
    glDepthMask(GL_TRUE);
    checkGl(log_, "sky");
}

void GlRenderer::depthRange(float nearest, float farthest) {
    if (dialect_ == gl::Dialect::Es300) glDepthRangef(nearest, farthest);
    else glDepthRange(nearest, farthest);
}

void GlRenderer::uploadUi() {
    stats_.uiVertices = static_cast<int>(frame_.uiVertices.size());
    if (frame_.uiVertices.empty()) return;
    state_.bindVertexArray(uiVao_);
    fill(GL_ARRAY_BUFFER, uiVertices_, uiVertexCapacity_, frame_.uiVertices.data(),
         frame_.uiVertices.size() * sizeof(UiVertex));
    fill(GL_ELEMENT_ARRAY_BUFFER, uiOpaqueIndices_, uiOpaqueIndexCapacity_, frame_.uiOpaqueIndices.data(),
         frame_.uiOpaqueIndices.size() * sizeof(std::uint32_t));
    fill(GL_ELEMENT_ARRAY_BUFFER, uiIndices_, uiIndexCapacity_, frame_.uiIndices.data(),
         frame_.uiIndices.size() * sizeof(std::uint32_t));
}

void GlRenderer::setUiUniforms(const gl::UiProgram& program) {
    state_.useProgram(program.id);
    glUniform2f(program.viewport, static_cast<float>(frame_.viewport.x), static_cast<float>(frame_.viewport.y));
    glUniform1f(program.quadCount, static_cast<float>(frame_.uiVertices.size() / 4));
}

void GlRenderer::drawOpaqueUi() {
    if (frame_.uiOpaqueIndices.empty()) return;
    state_.bindVertexArray(uiVao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiOpaqueIndices_);
    state_.set(GlState::DepthTest, true);
    state_.set(GlState::CullFace, false);
    state_.set(GlState::Blend, false);
    state_.set(GlState::ScissorTest, false);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    depthRange(0.0f, 1.0f);
    setUiUniforms(flatUi_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(frame_.uiOpaqueIndices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    checkGl(log_, "opaque UI pass");
}

void GlRenderer::drawUi() {
    if (frame_.uiCommands.empty()) return;
    state_.bindVertexArray(uiVao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices_);

    // Tested against the opaque quads' depth, never writing it.
    state_.set(GlState::DepthTest, true);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LESS);
    depthRange(0.0f, 1.0f);
    state_.set(GlState::CullFace, false);
    state_.set(GlState::Blend, true);
    state_.set(GlState::ScissorTest, true);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    setUiUniforms(ui_);
    state_.bindTexture2D(atlas_);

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

void GlRenderer::drawScene() {
    // The models first: the arms in hand and the characters stand in front
    // of most of the world, whose pixels under them are then never shaded.
    opaqueWorldState();
    models_.draw(frame_, state_, stats_);
    drawWorld();
    drawSky();
    depthRange(kUiDepthShare, 1.0f);  // the world's, to test against its depth
    effects_.draw(frame_, state_, stats_);
}

void GlRenderer::draw(World& world, const UiSystem& ui, const ScreenSpace& screen) {
    builder_.build(world, ui, screen, frame_);
    stats_ = {};
    const glm::ivec2 size = glm::max(frame_.viewport, glm::ivec2(1));
    const glm::ivec2 scene = frame_.scenePixels();
    const bool scaled = frame_.camera && scene != size;
    if (frame_.camera) {
        stats_.sceneWidth = scene.x;
        stats_.sceneHeight = scene.y;
    }
    uploadAtlas();
    uploadUi();

    state_.set(GlState::ScissorTest, false);
    glDepthMask(GL_TRUE);
    glClearColor(frame_.clearColor.r, frame_.clearColor.g, frame_.clearColor.b, 1.0f);
    if (scaled) {
        sizeSceneTarget(scene);
        state_.bindFramebuffer(sceneTarget_);
        glViewport(0, 0, scene.x, scene.y);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawScene();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, scene.x, scene.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        state_.invalidate();  // the blit's binds went round the cache
        state_.bindFramebuffer(0);
        glViewport(0, 0, size.x, size.y);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        drawOpaqueUi();
    } else {
        if (sceneTarget_) deleteSceneTarget();  // a full-size view needs none
        state_.bindFramebuffer(0);
        glViewport(0, 0, size.x, size.y);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawOpaqueUi();
        drawScene();
    }
    drawUi();
    drawnSize_ = size;
    drawn_ = true;
}

Screenshot GlRenderer::lastFrame() const {
    Screenshot shot;
    if (!drawn_) return shot;
    shot.width = drawnSize_.x;
    shot.height = drawnSize_.y;
    shot.rgba.resize(static_cast<std::size_t>(shot.width * shot.height * 4));
    // The back buffer, as drawn: valid until the swap.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, shot.width, shot.height, GL_RGBA, GL_UNSIGNED_BYTE, shot.rgba.data());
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
