#pragma once
// BodyCues: what a kit character's body is doing, told to the Animator on its
// node through the parameters below; the animator's states (scene content)
// pick the clips. A character without an animator ignores the cues.
//
// Callers: the kit's start (attach), its update while alive (moved), its
// shots, strikes and non-lethal hits (cue), its death (died).

#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

namespace engine {

class Animator;
class SceneNode;

namespace body_cue {
inline constexpr const char* kSpeed = "Speed";      // float: metres per second along the ground
inline constexpr const char* kMoving = "Moving";    // bool
inline constexpr const char* kAlarmed = "Alarmed";  // bool: it knows of the player
inline constexpr const char* kFire = "Fire";        // trigger: a shot
inline constexpr const char* kStrike = "Strike";    // trigger: a melee blow
inline constexpr const char* kHit = "Hit";          // trigger: hurt, not killed
inline constexpr const char* kDead = "Dead";        // bool
// Slower than this along the ground counts as standing.
inline constexpr float kMovingAbove = 0.2f;  // metres per second
}  // namespace body_cue

class BodyCues {
public:
    void attach(SceneNode& body);
    // `seconds` of scaled time since the last call.
    void moved(float seconds, bool alarmed);
    void cue(const char* trigger);
    void died();

private:
    Ref<Animator> animator_;
    Ref<SceneNode> body_;
    glm::vec3 last_{0.0f};
};

}  // namespace engine
