#pragma once
// PlayerFollower: a companion that walks up to the player and then stays.
//
// Every physics step it measures its distance d to targetPlayer (logging
// it). Within followRange and farther than kStopDistance, and not yet
// arrived, it turns towards the player (spherically, frame time x kTurnRate),
// walks forward on its character controller with gravity, and plays Walk.
// Otherwise, within kArriveDistance, it has arrived for good (isNear) and
// plays Idle; beyond that it does nothing more. An arrived companion never
// follows again.
//
// Its body's Animator, when it has one, hears how fast it went over the
// last step ("Speed", "Moving"), as a soldier's does.
//
// Units: metres, seconds. Frame time here is the fixed physics step.

#include "platform/animation/ClipPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kits/BodyCues.h"
#include "platform/physics/CharacterController.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

class PlayerFollower : public engine::Component {
public:
    static constexpr float kStopDistance = 3.0f;    // closer than this it stops following
    static constexpr float kArriveDistance = 5.0f;  // at or within this, not following, it arrives
    static constexpr float kTurnRate = 10.0f;       // slerp factor per second
    static constexpr float kStride = 10.0f;         // local forward units of one move, times maxForwardSpeed

    engine::Ref<engine::CharacterController> controller{"controller"};
    glm::vec3 moveDirection{0.0f};  // metres per second of the last move
    float maxForwardSpeed = 6.0f;
    float gravity = 20.0f;  // metres per second squared
    std::shared_ptr<const engine::AnimationClip> Idle;
    std::shared_ptr<const engine::AnimationClip> Walk;
    engine::Ref<engine::SceneNode> targetPlayer{"targetPlayer"};
    std::int32_t followRange = 20;  // metres
    bool isNear = false;

    void start() override;
    void fixedUpdate() override;

private:
    engine::ClipPlayer& clips() const;
    void play(const std::shared_ptr<const engine::AnimationClip>& clip, engine::WrapMode mode);

    engine::BodyCues cues_;
};
