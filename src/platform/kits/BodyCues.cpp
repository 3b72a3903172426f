/*
 * Turns a body's change of position between calls into animator parameters. attach stores the
 * animator and the starting position that moved measures from, so it has to come first; without an
 * animator the calls do nothing.
 */
#include "platform/kits/BodyCues.h"

#include "platform/animation/Animator.h"
#include "platform/core/SceneNode.h"

#include <glm/geometric.hpp>

namespace engine {

void BodyCues::attach(SceneNode& body) {
    body_ = body;
    animator_ = body.getComponent<Animator>();
    last_ = body.position();
}

void BodyCues::moved(float seconds, bool alarmed) {
    if (!animator_ || !body_ || seconds <= 0.0f) return;
    const glm::vec3 now = body_->position();
    const glm::vec3 step = now - last_;
    last_ = now;
    // Height is left out: 0.05 m along the ground in 0.02 s gives 2.5 m/s, which counts as moving.
    const float speed = glm::length(glm::vec2(step.x, step.z)) / seconds;
    animator_->SetFloat(body_cue::kSpeed, speed);
    animator_->SetBool(body_cue::kMoving, speed > body_cue::kMovingAbove);
    animator_->SetBool(body_cue::kAlarmed, alarmed);
}

void BodyCues::cue(const char* trigger) {
    if (animator_) animator_->SetTrigger(trigger);
}

void BodyCues::died() {
    if (!animator_) return;
    animator_->SetBool(body_cue::kDead, true);
    animator_->SetBool(body_cue::kMoving, false);
}

}  // namespace engine
