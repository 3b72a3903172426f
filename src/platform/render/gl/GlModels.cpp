/*
 * Draws skinned models, one instanced call for each batch that has instances. draw() first puts
 * the frame's joint matrices in a float texture and all instances, sorted within their batch, in
 * one stream buffer. It then walks the batches in the same order, fetching each model's mesh from
 * a cache that uploads on first use, and points the instance attributes at that batch's part of
 * the buffer. The vertex shader finds an instance's matrices from its first joint index. start()
 * must have succeeded before draw().
 */
#include "platform/render/gl/GlModels.h"

#include "platform/render/Model.h"
#include "platform/render/gl/GlPrograms.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <string>

namespace engine::render::gl {

namespace {

namespace loc {
// The same numbers stand in kVertex's layout qualifiers. A mat4 attribute takes four locations,
// one a column, which is why the tint comes at 9.
constexpr unsigned kPosition = 0, kNormal = 1, kColor = 2, kJoints = 3, kWeights = 4;
constexpr unsigned kWorld = 5;  // a mat4: 5..8
constexpr unsigned kTint = 9, kFirstJoint = 10;
}  // namespace loc

// Texels per row of the joint texture: a matrix is four texels, never split across rows.
constexpr int kJointTextureWidth = 1024;
constexpr int kJointTextureUnit = 1;  // unit 0 is the UI atlas

// joint() turns a matrix index into a texel position, four texels to a matrix. With iFirstJoint
// 300 and j 2 the first texel is 302 * 4 = 1208, which in a texture 1024 wide is row 1, column
// 184. The other three columns follow in that row, so the width must stay a multiple of four.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in uvec4 aJoints;
layout(location = 4) in vec4 aWeights;
layout(location = 5) in mat4 iWorld;
layout(location = 9) in vec4 iTint;
layout(location = 10) in uint iFirstJoint;
uniform mat4 uViewProjection;
uniform highp sampler2D uJoints;  // skin matrices need full precision on ES
out vec3 vNormal;
out vec4 vColor;
#ifdef FOG
uniform vec3 uCameraPosition;
out vec3 vFromEye;
#endif
mat4 joint(uint j) {
    int t = int((iFirstJoint + j) * 4u);
    int w = textureSize(uJoints, 0).x;
    ivec2 at = ivec2(t % w, t / w);
    return mat4(texelFetch(uJoints, at, 0), texelFetch(uJoints, at + ivec2(1, 0), 0),
                texelFetch(uJoints, at + ivec2(2, 0), 0), texelFetch(uJoints, at + ivec2(3, 0), 0));
}
void main() {
    // Most vertices of rigid low-poly parts follow one joint: fetch only the weighted.
    mat4 skin = aWeights.x * joint(aJoints.x);
    if (aWeights.y > 0.0) skin += aWeights.y * joint(aJoints.y);
    if (aWeights.z > 0.0) skin += aWeights.z * joint(aJoints.z);
    if (aWeights.w > 0.0) skin += aWeights.w * joint(aJoints.w);
    mat4 m = iWorld * skin;
    vec4 world = m * vec4(aPosition, 1.0);
    // Joints and nodes turn and scale evenly: the matrix itself turns normals.
    vNormal = mat3(m) * aNormal;
    vColor = aColor * iTint;
#ifdef FOG
    // Linear across a triangle: only its squared length is left per pixel.
    vFromEye = world.xyz - uCameraPosition;
#endif
    gl_Position = uViewProjection * world;
}
)";

// FOG: a variant of its own rather than a switch tested at every pixel.
constexpr const char* kFragment = R"(
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uAmbient;
#ifdef FOG
in vec3 vFromEye;
uniform vec3 uFogColor;
uniform float uFogDensity2;  // the density squared: exp(-(density * distance)^2) needs no square root
#endif
uniform vec3 uTint;  // full-screen see-through panels over the world, folded in as for the world
uniform vec3 uTintOffset;
out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    vec3 lit = vColor.rgb * (uAmbient + (vec3(1.0) - uAmbient) * diffuse);
#ifdef FOG
    lit = mix(uFogColor, lit, exp(-uFogDensity2 * dot(vFromEye, vFromEye)));
#endif
    fragColor = vec4(lit * uTint + uTintOffset, 1.0);
}
)";

}  // namespace

// Frees the GL side of each cached mesh and returns how many there were. A model drawn afterwards
// is simply uploaded again by mesh().
std::size_t GlModels::dropMeshes() {
    const std::size_t count = meshes_.size();
    for (auto& [model, m] : meshes_) deleteMesh(m);
    meshes_.clear();
    return count;
}

// The check on the id covers a start() that stopped before both programs were linked.
GlModels::~GlModels() {
    dropMeshes();
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteTextures(1, &jointTexture_);
    for (const Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
}

bool GlModels::start(Dialect dialect, std::string& error) {
    for (bool fog : {false, true}) {
        // The bool is the index: 0 holds the variant without fog, 1 the one with it, and draw()
        // picks by the frame's fog switch in the same way.
        Program& p = programs_[fog];
        p.id = linkProgram(dialect, kVertex, kFragment, error, fog);
        if (!p.id) return false;
        p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
        p.joints = glGetUniformLocation(p.id, "uJoints");
        p.lightDirection = glGetUniformLocation(p.id, "uLightDirection");
        p.ambient = glGetUniformLocation(p.id, "uAmbient");
        // The variant without fog has no such uniforms, so these lookups give -1 there.
        p.cameraPosition = glGetUniformLocation(p.id, "uCameraPosition");
        p.fogColor = glGetUniformLocation(p.id, "uFogColor");
        p.fogDensity2 = glGetUniformLocation(p.id, "uFogDensity2");
        p.tint = glGetUniformLocation(p.id, "uTint");
        p.tintOffset = glGetUniformLocation(p.id, "uTintOffset");
        // glUniform1i acts on the program in use, hence the switch. The sampler's unit is kept by
        // the program, so draw() never sets it again.
        glUseProgram(p.id);
        glUniform1i(p.joints, kJointTextureUnit);
    }
    glUseProgram(0);
    glGenBuffers(1, &instanceBuffer_);
    glGenTextures(1, &jointTexture_);
    glActiveTexture(GL_TEXTURE0 + kJointTextureUnit);
    glBindTexture(GL_TEXTURE_2D, jointTexture_);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and its fetches of no use. Matrices must not be blended with their neighbours
    // either.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Later texture calls that don't choose a unit expect unit 0.
    glActiveTexture(GL_TEXTURE0);
    return true;
}

// Returns a reference into the cache, which dropMeshes() makes invalid, so don't hold it across
// that call.
GlMesh& GlModels::mesh(const std::shared_ptr<const Model>& model, GlState& state) {
    if (auto it = meshes_.find(model); it != meshes_.end()) return it->second;
    // uploadMesh() leaves the new vertex array and its vertex buffer bound, and the attribute
    // pointers below are recorded against both.
    GlMesh m = uploadMesh(state, model->vertices.data(), model->vertices.size() * sizeof(ModelVertex),
                          model->indices.data(), model->indices.size());
    auto floats = [](unsigned location, int size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(ModelVertex), reinterpret_cast<void*>(offset));
    };
    floats(loc::kPosition, 3, offsetof(ModelVertex, position));
    floats(loc::kNormal, 3, offsetof(ModelVertex, normal));
    floats(loc::kColor, 4, offsetof(ModelVertex, color));
    floats(loc::kWeights, 4, offsetof(ModelVertex, weights));
    glEnableVertexAttribArray(loc::kJoints);
    // The integer form is needed because the shader reads a uvec4; the plain one would convert the
    // bytes to floats. One byte per index limits a vertex to joints 0 to 255, counted from the
    // instance's first.
    glVertexAttribIPointer(loc::kJoints, 4, GL_UNSIGNED_BYTE, sizeof(ModelVertex),
                           reinterpret_cast<void*>(offsetof(ModelVertex, joints)));
    // Per-instance attributes; their pointers are set per draw, into the shared instance buffer.
    for (unsigned i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(loc::kWorld + i);
        // A divisor of 1 steps the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(loc::kWorld + i, 1);
    }
    glEnableVertexAttribArray(loc::kTint);
    glVertexAttribDivisor(loc::kTint, 1);
    glEnableVertexAttribArray(loc::kFirstJoint);
    glVertexAttribDivisor(loc::kFirstJoint, 1);
    return meshes_.emplace(model, m).first->second;
}

void GlModels::uploadJoints(const RenderFrame& frame, GlState&) {
    constexpr int kMatricesPerRow = kJointTextureWidth / 4;
    // Rounds up to whole rows of 256 matrices: 256 joints need one row, 257 need two. No joints
    // still gives one row, so that the texture has storage.
    const int rows = std::max(1, static_cast<int>((frame.joints.size() + kMatricesPerRow - 1) / kMatricesPerRow));
    glActiveTexture(GL_TEXTURE0 + kJointTextureUnit);
    glBindTexture(GL_TEXTURE_2D, jointTexture_);
    // The texture only grows. With fewer joints the lower rows keep old matrices, which no index
    // into this frame's joints reaches.
    if (rows > jointRows_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kJointTextureWidth, rows, 0, GL_RGBA, GL_FLOAT, nullptr);
        jointRows_ = rows;
    }
    // Unpack settings are shared by all uploads in the context; a row length left by another one
    // would make GL read the rows from the wrong places.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Full rows go up in one call and the remainder in another: 600 joints make 2 full rows and 88
    // matrices, 352 texels, in row 2. Uploading three whole rows would read past the end of the
    // joints.
    const int full = static_cast<int>(frame.joints.size()) / kMatricesPerRow;
    if (full > 0)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kJointTextureWidth, full, GL_RGBA, GL_FLOAT, frame.joints.data());
    if (const int rest = static_cast<int>(frame.joints.size()) - full * kMatricesPerRow; rest > 0)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, full, rest * 4, 1, GL_RGBA, GL_FLOAT,
                        frame.joints.data() + static_cast<std::size_t>(full) * kMatricesPerRow);
    glActiveTexture(GL_TEXTURE0);
}

void GlModels::draw(const RenderFrame& frame, GlState& state, FrameStats& stats) {
    if (!frame.camera || frame.models.empty()) return;
    uploadJoints(frame, state);
    // Nearest first within each model's draw, as the world does: fewer
    // pixels shaded only to be hidden.
    scratch_.clear();
    const glm::vec3 eye = frame.camera->position;
    // Compares squared distances from the eye to the instances' origins, the translation column of
    // the world matrix; the order is the same without a square root.
    auto nearer = [&](const ModelInstance& a, const ModelInstance& b) {
        const glm::vec3 da = glm::vec3(a.world[3]) - eye, db = glm::vec3(b.world[3]) - eye;
        return glm::dot(da, da) < glm::dot(db, db);
    };
    for (const ModelBatch& b : frame.models) {
        // insert() returns the start of the new range, valid even if the vector has moved. Sorting
        // from there leaves earlier batches alone, so scratch_ keeps the order of frame.models
        // that the drawing loop counts on.
        const auto from = scratch_.insert(scratch_.end(), b.instances.begin(), b.instances.end());
        std::sort(from, scratch_.end(), nearer);
    }
    fillStreamBuffer(state, GL_ARRAY_BUFFER, instanceBuffer_, instanceCapacity_, scratch_.data(),
                     scratch_.size() * sizeof(ModelInstance));

    state.set(GlState::DepthTest, true);
    state.set(GlState::CullFace, true);
    state.set(GlState::Blend, false);
    state.set(GlState::ScissorTest, false);
    const Program& p = programs_[frame.fog.enabled];
    state.useProgram(p.id);
    const CameraView& cam = *frame.camera;
    const glm::mat4 viewProjection = cam.projection * cam.view;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(p.lightDirection, 1, glm::value_ptr(frame.lightDirection));
    glUniform3fv(p.ambient, 1, glm::value_ptr(frame.ambient));
    glUniform3fv(p.tint, 1, glm::value_ptr(frame.worldTint));
    glUniform3fv(p.tintOffset, 1, glm::value_ptr(frame.worldTintOffset));
    if (frame.fog.enabled) {
        glUniform3fv(p.cameraPosition, 1, glm::value_ptr(cam.position));
        glUniform3fv(p.fogColor, 1, glm::value_ptr(frame.fog.color));
        // Squared once here rather than per pixel: density 0.02 gives 0.0004, and at distance 50
        // the exponent is -1, leaving about 37% of the lit colour.
        glUniform1f(p.fogDensity2, frame.fog.density * frame.fog.density);
    }

    // Index in scratch_ of the current batch's first instance: batches of 3 and 5 start at 0 and
    // 3.
    std::size_t first = 0;
    for (const ModelBatch& b : frame.models) {
        if (b.instances.empty()) continue;
        // This comes before the instance buffer is bound, because a first upload binds the mesh's
        // own vertex buffer.
        GlMesh& m = mesh(b.model, state);
        state.bindVertexArray(m.vao);
        state.bindArrayBuffer(instanceBuffer_);
        const std::size_t base = first * sizeof(ModelInstance);
        // The draw call takes no starting instance, so the batch's offset goes into the pointers.
        // They have to be set for each batch, since the same model may come again with another
        // offset and each mesh has its own vertex array.
        for (unsigned i = 0; i < 4; ++i)
            glVertexAttribPointer(loc::kWorld + i, 4, GL_FLOAT, GL_FALSE, sizeof(ModelInstance),
                                  reinterpret_cast<void*>(base + offsetof(ModelInstance, world) + i * sizeof(glm::vec4)));
        glVertexAttribPointer(loc::kTint, 4, GL_FLOAT, GL_FALSE, sizeof(ModelInstance),
                              reinterpret_cast<void*>(base + offsetof(ModelInstance, tint)));
        glVertexAttribIPointer(loc::kFirstJoint, 1, GL_UNSIGNED_INT, sizeof(ModelInstance),
                               reinterpret_cast<void*>(base + offsetof(ModelInstance, firstJoint)));
        // The null pointer is offset 0 in the element buffer that the mesh's vertex array holds.
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
        ++stats.drawCalls;
        stats.models += static_cast<int>(b.instances.size());
        stats.instances += static_cast<int>(b.instances.size());
        // Must advance by exactly the instances drawn, or the following batches would read another
        // batch's matrices and tints.
        first += b.instances.size();
    }
}

}  // namespace engine::render::gl
