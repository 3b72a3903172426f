#pragma once
// Aim: turning the view as a thumb on the look area would, at a bounded
// speed, and telling when the crosshair is on a body.
//
// Angles are degrees: yaw to the right of the level's -Z (north), pitch up
// from level, the same senses the look drag turns the view in.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace autoplay {

inline constexpr float kTurnDegreesPerSecond = 270.0f;  // a quick thumb, not a snap
inline constexpr float kBodyHalfWidth = 0.3f;           // metres of an enemy either side of its centre
// A rifle shot's speed and the pull on it, as a player learns them by
// shooting: far off, shots land low and are aimed that much higher.
inline constexpr float kShotSpeed = 150.0f;  // metres per second
inline constexpr float kShotGravity = 9.81f;  // metres per second squared

struct ViewAngles {
    float yaw = 0.0f;
    float pitch = 0.0f;
};

ViewAngles anglesOf(const glm::vec3& direction);

// The turn this frame (x yaw, y pitch, degrees) from `now` toward `wanted`,
// the shorter way round, no longer than `maxDegrees`.
glm::vec2 turnToward(ViewAngles now, ViewAngles wanted, float maxDegrees);

// How far off `wanted` the view points, degrees.
float aimError(ViewAngles now, ViewAngles wanted);

// The look drag for a turn, reference pixels, at the view's turn per pixel
// on each axis as it stands (a negative pitch axis is an inverted one).
glm::vec2 toPixels(glm::vec2 degrees, glm::vec2 degreesPerPixel);

// How far a shot falls over `distance` metres, metres.
float shotDrop(float distance);

// The largest aim error, degrees, that still puts the crosshair on a body
// `distance` metres away.
float onBodyDegrees(float distance);

}  // namespace autoplay
