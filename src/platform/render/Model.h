#pragma once
// Model: a mesh with its rig, as loaded from a glTF 2.0 binary (.glb).
//
// Every primitive of every mesh node is merged into one vertex list in the
// model's space (metres, +y up, facing -z), coloured by its material's base
// colour (the palette) times its vertex colours. A model with a skin has all
// its meshes skinned by it, up to kMaxJointInfluences joints per vertex; a
// model without one is drawn as it stands (all vertices on an identity joint).
// Points are named nodes without a mesh hanging under a joint (a muzzle, a
// hand grip): a place the game reads off the posed model.
//
// Data files are outside input: loadModel refuses a wrong, truncated or
// inconsistent file with a message that says what is wrong, and never reads
// past what it was given or any file beside it.

#include "platform/animation/Skeleton.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

inline constexpr int kMaxJointInfluences = 4;
// Joints the skinning shader takes: within what GL ES 3.0 guarantees for
// vertex uniforms, with room for the other uniforms.
inline constexpr int kMaxJoints = 48;

struct ModelVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
    std::array<std::uint8_t, kMaxJointInfluences> joints{};
    glm::vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};
};

struct ModelPoint {
    std::string name;
    int joint = 0;               // the joint it hangs under
    glm::mat4 offset{1.0f};      // from that joint's space
};

struct Model {
    std::string name;
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
    // Joints and clips; a model without a skin has one identity joint and no clips.
    std::shared_ptr<const Rig> rig;
    bool skinned = false;
    std::vector<ModelPoint> points;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};  // of the bind-pose vertices

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    const ModelPoint* findPoint(std::string_view pointName) const;
};

struct ModelLoad {
    std::shared_ptr<const Model> model;  // null when refused
    std::string error;                   // why, when refused
};

// `name` labels the model and its messages (the file's name, say).
ModelLoad loadModel(std::span<const std::uint8_t> glb, std::string name);
ModelLoad loadModelFile(const std::string& path);

// Where a point is in the model's space in a pose (model-space joints from
// engine::modelSpace), or in the bind pose when `joints` is empty.
glm::mat4 pointInModel(const Model& model, const ModelPoint& point, const std::vector<glm::mat4>& joints);

}  // namespace engine::render
