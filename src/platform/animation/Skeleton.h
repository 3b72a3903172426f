#pragma once
// Skeletal data shared by the model loader (which fills it), the Animator
// (which samples and blends clips into a pose) and the renderer (which skins
// meshes with the resulting matrices).
//
// Joints are stored parents first, so one forward pass turns local joint
// transforms into model-space ones. Times are seconds; distances metres.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JointTransform {
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    glm::mat4 matrix() const;
};

struct Joint {
    std::string name;
    int parent = -1;  // index of an earlier joint; -1 for a root
    JointTransform rest;
    glm::mat4 inverseBind{1.0f};  // model space to the joint's space at bind time
};

enum class ChannelPath { Translation, Rotation, Scale };

// Keys of one property of one joint. Rotations are quaternions as (x, y, z, w);
// translations and scales use xyz.
struct ClipChannel {
    int joint = 0;
    ChannelPath path = ChannelPath::Rotation;
    bool step = false;          // hold each key until the next, instead of interpolating
    std::vector<float> times;   // seconds, ascending, at least one
    std::vector<glm::vec4> values;  // one per time
};

struct SkeletalClip {
    std::string name;
    float duration = 0.0f;  // seconds: the last key of any channel
    std::vector<ClipChannel> channels;
};

using Pose = std::vector<JointTransform>;

// A skeleton with its clips: what an Animator needs to pose a model.
struct Rig {
    std::vector<Joint> joints;
    std::vector<SkeletalClip> clips;

    int findJoint(std::string_view name) const;  // -1 when absent
    const SkeletalClip* findClip(std::string_view name) const;
    Pose restPose() const;
    void restPose(Pose& out) const;  // into `out`, keeping its storage
};

// Overwrites the joints the clip animates with their values at `time`
// (clamped to the clip); the others keep what `pose` held.
void sampleClip(const SkeletalClip& clip, float time, Pose& pose);
// `out` = a blended towards b by w (0: a, 1: b); rotations take the short way.
void blendPoses(const Pose& a, const Pose& b, float w, Pose& out);
// Model-space matrix of every joint.
void modelSpace(const Rig& rig, const Pose& pose, std::vector<glm::mat4>& out);
// What the vertex shader multiplies bind-space vertices by: model space times inverse bind.
void skinMatrices(const Rig& rig, const std::vector<glm::mat4>& modelSpaceJoints, std::vector<glm::mat4>& out);

}  // namespace engine
