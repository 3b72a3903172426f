#pragma once
// Animator: the animation state of a character node, as the game sees it.
//
// Bool parameters and triggers by name. A trigger stays set until the
// animation consumes it (consumeTrigger) or code resets it.
// Inverse kinematics: once per frame, in its update, the animator runs its
// IK pass: every active, enabled component on its node gets onAnimatorIK(0),
// and reads or writes the goals below. Goals and weights persist between
// passes; a weight of 0 leaves that limb to the animation.

#include "platform/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace engine {

enum class IKGoal { LeftHand, RightHand, LeftFoot, RightFoot };

class Animator : public Copyable<Animator> {
public:
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    // True once for a set trigger, clearing it (the animation takes it).
    bool consumeTrigger(std::string_view name);

    struct Goal {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;  // 0..1
        float rotationWeight = 0.0f;  // 0..1
    };
    void setIKPosition(IKGoal goal, const glm::vec3& worldPosition) { goal_(goal).position = worldPosition; }
    void setIKRotation(IKGoal goal, const glm::quat& worldRotation) { goal_(goal).rotation = worldRotation; }
    void setIKPositionWeight(IKGoal goal, float weight) { goal_(goal).positionWeight = weight; }
    void setIKRotationWeight(IKGoal goal, float weight) { goal_(goal).rotationWeight = weight; }
    void setLookAtWeight(float weight) { lookAtWeight_ = weight; }
    const Goal& goal(IKGoal g) const { return goals_[static_cast<std::size_t>(g)]; }
    float lookAtWeight() const { return lookAtWeight_; }

    int ikPasses() const { return ikPasses_; }

    void update() override;  // the IK pass

private:
    Goal& goal_(IKGoal g) { return goals_[static_cast<std::size_t>(g)]; }

    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::array<Goal, 4> goals_{};
    float lookAtWeight_ = 0.0f;
    int ikPasses_ = 0;
};

}  // namespace engine
