#pragma once
// Where a sound in the world is heard from: its gains in the left and right
// ear of the listener (the player's view), from its distance and direction.
// Pure: the same inputs give the same gains.
//
// Distance: full volume within `full` metres, then falling as full/distance
// and faded to silence at `silent` metres. Direction: panned by the sine of
// its bearing (hard right at 90 degrees to the right), a centred sound at
// full gain in both ears; from behind a little quieter, as the head shadows it.

#include "platform/audio/AudioOutput.h"

#include <glm/vec3.hpp>

namespace engine {

struct Listener {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, -1.0f};  // where the view looks
};

struct Reach {
    float full;    // metres
    float silent;  // metres
};

inline constexpr Reach kGunfireReach{4.0f, 90.0f};
inline constexpr Reach kStepReach{1.5f, 22.0f};
inline constexpr Reach kBlastReach{8.0f, 160.0f};
inline constexpr Reach kBounceReach{2.0f, 30.0f};

inline constexpr float kBehindGain = 0.7f;  // straight behind, against straight ahead

StereoGains placeGains(const Listener& listener, glm::vec3 source, Reach reach);

}  // namespace engine
