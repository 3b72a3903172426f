/*
 * Turns clip keys into joint matrices in stages: a pose starts from the rest transforms, sampling
 * overwrites the animated joints, blending mixes two poses, and the last two functions produce
 * model-space and then skinning matrices. Output goes into storage the caller passes in, so
 * buffers can be reused each frame.
 */
#include "platform/animation/Skeleton.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

glm::mat4 JointTransform::matrix() const {
    // Applied to a point from right to left: scale, then rotation, then translation.
    return glm::translate(glm::mat4(1.0f), translation) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

int Rig::findJoint(std::string_view name) const {
    for (std::size_t i = 0; i < joints.size(); ++i)
        if (joints[i].name == name) return static_cast<int>(i);
    return -1;
}

const SkeletalClip* Rig::findClip(std::string_view name) const {
    for (const SkeletalClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

Pose Rig::restPose() const {
    Pose pose;
    restPose(pose);
    return pose;
}

void Rig::restPose(Pose& out) const {
    out.resize(joints.size());
    for (std::size_t i = 0; i < joints.size(); ++i) out[i] = joints[i].rest;
}

namespace {

glm::quat asQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

glm::vec4 valueAt(const ClipChannel& ch, float time) {
    const auto& t = ch.times;
    if (time <= t.front()) return ch.values.front();
    if (time >= t.back()) return ch.values.back();
    // The two returns above leave only times strictly between the first and last key, so both
    // neighbours exist. With keys 0, 1, 2 and time 1.5, next is 2, prev is 1 and f is 0.5.
    const auto next = static_cast<std::size_t>(std::upper_bound(t.begin(), t.end(), time) - t.begin());
    const std::size_t prev = next - 1;
    if (ch.step) return ch.values[prev];
    const float span = t[next] - t[prev];
    const float f = span > 0.0f ? (time - t[prev]) / span : 0.0f;
    if (ch.path != ChannelPath::Rotation) return glm::mix(ch.values[prev], ch.values[next], f);
    const glm::quat q = glm::slerp(asQuat(ch.values[prev]), asQuat(ch.values[next]), f);
    return {q.x, q.y, q.z, q.w};
}

}  // namespace

void sampleClip(const SkeletalClip& clip, float time, Pose& pose) {
    for (const ClipChannel& ch : clip.channels) {
        // Channels for joints outside the pose are skipped, as are empty ones, because valueAt
        // reads the first and last key.
        if (ch.joint < 0 || static_cast<std::size_t>(ch.joint) >= pose.size() || ch.times.empty()) continue;
        const glm::vec4 v = valueAt(ch, time);
        JointTransform& j = pose[static_cast<std::size_t>(ch.joint)];
        switch (ch.path) {
            case ChannelPath::Translation: j.translation = glm::vec3(v); break;
            case ChannelPath::Rotation: j.rotation = glm::normalize(asQuat(v)); break;
            case ChannelPath::Scale: j.scale = glm::vec3(v); break;
        }
    }
}

void blendPoses(const Pose& a, const Pose& b, float w, Pose& out) {
    const std::size_t n = std::min(a.size(), b.size());
    out.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        glm::quat rb = b[i].rotation;
        // q and -q are the same rotation; flipping one when the dot product is negative makes the
        // lerp take the shorter arc.
        if (glm::dot(a[i].rotation, rb) < 0.0f) rb = -rb;
        out[i].translation = glm::mix(a[i].translation, b[i].translation, w);
        // `out` may be the same pose as `a`, as in poseRig, since each field is read before it is
        // overwritten. A plain lerp shortens the quaternion, hence the normalize.
        out[i].rotation = glm::normalize(glm::lerp(a[i].rotation, rb, w));
        out[i].scale = glm::mix(a[i].scale, b[i].scale, w);
    }
}

void modelSpace(const Rig& rig, const Pose& pose, std::vector<glm::mat4>& out) {
    out.resize(rig.joints.size());
    for (std::size_t i = 0; i < rig.joints.size(); ++i) {
        const glm::mat4 local = i < pose.size() ? pose[i].matrix() : rig.joints[i].rest.matrix();
        const int parent = rig.joints[i].parent;
        // The parent's matrix must already be final, which holds only while parents are stored
        // before their children.
        out[i] = parent < 0 ? local : out[static_cast<std::size_t>(parent)] * local;
    }
}

void skinMatrices(const Rig& rig, const std::vector<glm::mat4>& modelSpaceJoints, std::vector<glm::mat4>& out) {
    out.resize(rig.joints.size());
    for (std::size_t i = 0; i < rig.joints.size() && i < modelSpaceJoints.size(); ++i)
        out[i] = modelSpaceJoints[i] * rig.joints[i].inverseBind;
}

}  // namespace engine
