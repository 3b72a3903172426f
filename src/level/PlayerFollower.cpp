/*
 * Moves a companion towards its target in physics steps, through its character controller. start
 * must run first, since it fetches that controller and attaches the cues. Each step then either
 * walks, does nothing or settles into idling, according to the distance and the isNear latch.
 */
#include "level/PlayerFollower.h"

#include "platform/core/FloatText.h"
#include "platform/core/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

using namespace engine;

ClipPlayer& PlayerFollower::clips() const {
    auto* player = node().getComponent<ClipPlayer>();
    if (!player) throw ContentError("PlayerFollower's node has no ClipPlayer");
    return *player;
}

void PlayerFollower::play(const std::shared_ptr<const AnimationClip>& clip, WrapMode mode) {
    ClipPlayer& player = clips();
    player.clip = clip;
    player.wrapMode = mode;
    player.play();
}

void PlayerFollower::start() {
    controller = node().getComponent<CharacterController>();
    cues_.attach(node());
    play(Idle, WrapMode::Loop);
}

void PlayerFollower::fixedUpdate() {
    // The physics step's length, whatever the frame's time was.
    const float dt = static_cast<float>(Time::kFixedDeltaTime);
    cues_.moved(dt, false);  // the last step's walk, whichever branch runs now
    SceneNode& self = node();
    const glm::vec3 own = self.position();
    const glm::vec3 target = targetPlayer->position();
    const float d = glm::distance(target, own);
    world().log().info("Distance: {}", floatText(d));

    // While following, the walk wins over arrival: with a range of 20, at 4 m it still walks, and
    // only at 3 m or less does it fall through and arrive.
    if (d <= static_cast<float>(followRange) && d > kStopDistance && !isNear) {
        glm::vec3 look = target - own;
        look.y = 0.0f;
        // A target straight above or below leaves a zero vector, which cannot be normalized.
        if (glm::length(look) > 0.0f) {
            // The engine's forward is local -Z: a look rotation turns -Z onto the direction.
            const glm::quat facing = glm::quatLookAt(glm::normalize(look), glm::vec3(0.0f, 1.0f, 0.0f));
            self.setRotation(glm::slerp(self.rotation(), facing, dt * kTurnRate));
        }
        world().log().info("InSide Outer IF");
        // On the ground the velocity is rebuilt, clearing any built-up fall; in the air the old
        // heading is kept and gravity accumulates.
        if (controller->isGrounded()) {
            world().log().info("Inside Inner IF");
            moveDirection = self.forward() * kStride * maxForwardSpeed;
        }
        moveDirection.y -= gravity * dt;
        controller->move(moveDirection * dt);
        play(Walk, WrapMode::Once);
    } else if (d > kArriveDistance) {
        return;
    } else {
        isNear = true;
        play(Idle, WrapMode::Once);
    }
}
