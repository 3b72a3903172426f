#pragma once
// The skinned-model pass: each ModelBatch of the frame as one instanced
// draw call. Every instance's skin matrices are in one float texture that the
// vertex shader reads (texelFetch; ES 3.0 guarantees vertex texture reads),
// so the number of characters is not bound by uniform space. Meshes are
// uploaded the first time a model is drawn and kept while the pass lives.
// The shaders keep to what GLSL 3.30 and GLSL ES 3.00 share. Needs the
// context current from start() to the destructor.

#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlBuffers.h"
#include "platform/render/gl/GlPrograms.h"
#include "platform/render/gl/GlState.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::render::gl {

class GlModels {
public:
    GlModels() = default;
    GlModels(const GlModels&) = delete;
    GlModels& operator=(const GlModels&) = delete;
    ~GlModels();

    bool start(Dialect dialect, std::string& error);
    // After the world pass, with its depth buffer, into the bound framebuffer.
    void draw(const RenderFrame& frame, GlState& state, FrameStats& stats);
    // Low memory: the uploaded meshes go, each made again when next drawn; how many went.
    std::size_t dropMeshes();

private:
    GlMesh& mesh(const std::shared_ptr<const Model>& model, GlState& state);

    void uploadJoints(const RenderFrame& frame, GlState& state);

    unsigned program_ = 0;
    unsigned instanceBuffer_ = 0, jointTexture_ = 0;
    std::size_t instanceCapacity_ = 0;
    int jointRows_ = 0;
    std::vector<ModelInstance> scratch_;
    int viewProjection_ = -1, joints_ = -1, lightDirection_ = -1, ambient_ = -1;
    int cameraPosition_ = -1, fog_ = -1, fogColor_ = -1, fogDensity_ = -1, tint_ = -1, tintOffset_ = -1;
    // Keyed by the shared model, which the map keeps alive so its address stays its own.
    std::map<std::shared_ptr<const Model>, GlMesh> meshes_;
};

}  // namespace engine::render::gl
