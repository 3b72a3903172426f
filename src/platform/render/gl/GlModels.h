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
    // Before the world, with the world's depth state set, into the bound framebuffer.
    void draw(const RenderFrame& frame, GlState& state, FrameStats& stats);
    // Low memory: the uploaded meshes go, each made again when next drawn; how many went.
    std::size_t dropMeshes();

private:
    GlMesh& mesh(const std::shared_ptr<const Model>& model, GlState& state);

    void uploadJoints(const RenderFrame& frame, GlState& state);

    struct Program {
        unsigned id = 0;
        int viewProjection = -1, joints = -1, lightDirection = -1, ambient = -1;
        int cameraPosition = -1, fogColor = -1, fogDensity2 = -1, tint = -1, tintOffset = -1;  // fog's: -1 without
    };
    Program programs_[2];  // by fog on
    unsigned instanceBuffer_ = 0, jointTexture_ = 0;
    std::size_t instanceCapacity_ = 0;
    int jointRows_ = 0;
    std::vector<ModelInstance> scratch_;
    // Keyed by the shared model, which the map keeps alive so its address stays its own.
    std::map<std::shared_ptr<const Model>, GlMesh> meshes_;
};

}  // namespace engine::render::gl
