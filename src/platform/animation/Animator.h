#pragma once
// Animator: a small state machine of named states, each a pose of its node
// that the node moves to over the state's duration (seconds of scaled time).
// A pose is an offset from the node's authored local position (pixels on a
// UI node, metres elsewhere), a uniform scale and an opacity applied to the
// node's Image and Text, so the renderer shows a state change as a slide,
// a zoom or a fade.
//
// Parameters are bools and triggers, set by game code at any time, also
// while the node is inactive. Each frame (update) at most one transition
// fires: the first, in table order, that leaves the current state (or any
// state, when `from` is empty) and whose bool parameter holds `value`, or
// whose trigger is set; a trigger that fires a transition is used up. A
// transition without a parameter fires once its state's pose is reached.
//
// Lifecycle: awake records the authored pose and enters states[0] at once;
// update advances the tween. Disabling the component freezes the node in the
// pose it has reached (the parameters can still be set).
//
// Code that plays the animation itself (a weapon's throw) takes a trigger
// with consumeTrigger. Inverse kinematics: after the tween, every update runs
// the IK pass: each other active, enabled component on the node gets
// onAnimatorIK(0) and reads or writes the limb goals below. Goals and weights
// persist between passes; a weight of 0 leaves that limb to the animation.
//
// Skeletal clips: with a `rig`, the Animator poses the rig's joints instead
// of the node. Each state may have a motion: the clip it plays (looping, or
// once, holding its last pose), optionally blended with a second clip by a
// float parameter (speed blends walk and run; both keep one phase, so the
// feet stay in step). Entering a state cross-fades from the pose shown to the
// state's over the state's duration. With a motion that plays once, a
// transition without a parameter waits for the clip's end as well. The
// renderer reads skin() and game code the joints' model-space matrices.

#include "platform/animation/Skeleton.h"
#include "platform/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorPose {
    glm::vec2 offset{0.0f};
    float scale = 1.0f;
    float opacity = 1.0f;
};

struct AnimatorState {
    std::string name;
    double duration = 0.0;  // seconds to reach the pose from the previous one
    AnimatorPose pose;
};

enum class IKGoal { LeftHand, RightHand, LeftFoot, RightFoot };

struct AnimatorTransition {
    std::string from;  // empty: from any state but `to`
    std::string to;
    std::string parameter;  // empty: when the current state's pose is reached
    bool value = true;  // for a bool parameter; a trigger fires when set
};

// What a state plays on the rig.
struct AnimatorMotion {
    std::string state;
    std::string clip;
    bool loop = true;
    std::string fastClip;        // empty: `clip` alone
    std::string speedParameter;  // float parameter that blends clip into fastClip
    float slowSpeed = 0.0f;      // at or below: clip alone
    float fastSpeed = 1.0f;      // at or above: fastClip alone
};

class Animator : public Copyable<Animator> {
public:
    std::vector<AnimatorState> states;  // the first is the entry state
    std::vector<AnimatorTransition> transitions;
    std::shared_ptr<const Rig> rig;      // none: the node itself is posed
    std::vector<AnimatorMotion> motions;  // by state name; a state without one holds its pose

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    // True once for a set trigger, clearing it.
    bool consumeTrigger(std::string_view name);

    struct Goal {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;  // 0..1
        float rotationWeight = 0.0f;  // 0..1
    };
    void setIKPosition(IKGoal goal, const glm::vec3& worldPosition) { goalRef(goal).position = worldPosition; }
    void setIKRotation(IKGoal goal, const glm::quat& worldRotation) { goalRef(goal).rotation = worldRotation; }
    void setIKPositionWeight(IKGoal goal, float weight) { goalRef(goal).positionWeight = weight; }
    void setIKRotationWeight(IKGoal goal, float weight) { goalRef(goal).rotationWeight = weight; }
    void setLookAtWeight(float weight) { lookAtWeight_ = weight; }
    const Goal& goal(IKGoal g) const { return goals_[static_cast<std::size_t>(g)]; }
    float lookAtWeight() const { return lookAtWeight_; }

    const std::string& currentState() const;
    // 0 when the state was entered, 1 once its pose is reached.
    float progress() const;
    const AnimatorPose& pose() const { return shown_; }
    // With a rig, after awake: the joints' local transforms, their
    // model-space matrices, and those times the inverse binds (for skinning).
    const Pose& jointPose() const { return jointPose_; }
    const std::vector<glm::mat4>& jointsInModel() const { return jointsInModel_; }
    const std::vector<glm::mat4>& skin() const { return skin_; }
    // Seconds into the current state's clip.
    float clipTime() const { return clipTime_; }

    void awake() override;
    void update() override;

private:
    const AnimatorTransition* firing() const;
    void enter(std::size_t state);
    void apply();
    void tween();
    void passIK();
    Goal& goalRef(IKGoal g) { return goals_[static_cast<std::size_t>(g)]; }
    const AnimatorMotion* motion() const;
    bool motionDone() const;
    void poseRig(double seconds);

    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, float, std::less<>> floats_;
    Pose fromJoints_;   // the pose shown when the state was entered
    Pose jointPose_;
    Pose scratchA_, scratchB_;
    std::vector<glm::mat4> jointsInModel_;
    std::vector<glm::mat4> skin_;
    float clipTime_ = 0.0f;
    float phase_ = 0.0f;  // 0..1 through a blended cycle
    std::size_t current_ = 0;
    double elapsed_ = 0.0;
    AnimatorPose from_;
    AnimatorPose shown_;
    glm::vec3 authoredPosition_{0.0f};
    glm::vec3 authoredScale_{1.0f};
    float authoredImageAlpha_ = 1.0f;
    float authoredTextAlpha_ = 1.0f;
    std::array<Goal, 4> goals_{};
    float lookAtWeight_ = 0.0f;
};

}  // namespace engine
