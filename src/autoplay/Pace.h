#pragma once
// Pace: how quickly the bot's thumbs move. The fast pace is the playtest's
// own (a quick thumb, no hesitation, always running); the person's pace is
// what a player at a phone manages, so that the bot's times say something
// about how long a level takes a person:
//   turn      the view turns at most kPersonTurnDegreesPerSecond
//   react     an enemy that comes into sight is shot at only after
//             kPersonReactionSeconds of seeing it
//   wander    the aim drifts about the point it is meant for, at most
//             kPersonWanderDegrees, the same way on every run of one seed
//   walk      between fights it walks; it runs only against a clock
//   stand     shooting at an enemy it stands, clock or not: one thumb on
//             the stick and one on the look and Fire is a walk or a fight,
//             rarely both
//
// Times are scaled seconds of the level's clock; angles degrees.

#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace autoplay {

inline constexpr float kPersonTurnDegreesPerSecond = 120.0f;
inline constexpr double kPersonReactionSeconds = 0.3;
inline constexpr float kPersonWanderDegrees = 1.5f;  // a steady thumb, still never quite still

enum class PaceKind { Fast, Person };

struct Pace {
    PaceKind kind = PaceKind::Fast;
    float turnDegreesPerSecond = 0.0f;
    double reactionSeconds = 0.0;  // in sight this long before the first shot
    float wanderDegrees = 0.0f;    // the aim's drift at its widest
    bool runsBetweenFights = true;
    bool standsToShoot = false;
};

Pace paceOf(PaceKind kind);

// The pace's name on the command line: "fast" or "person"; nullopt for any other.
std::optional<PaceKind> paceNamed(std::string_view name);
std::string_view paceName(PaceKind kind);

// The aim's drift: a smooth wobble made of a few slow waves whose rates and
// phases come from the seed. Same seed, same drift.
class AimWander {
public:
    AimWander(std::uint64_t seed, float widestDegrees);
    // Degrees (x yaw, y pitch) the aim is off at `seconds`; never longer than the widest.
    glm::vec2 at(double seconds) const;

private:
    struct Wave {
        double rate;   // radians a second
        double phase;  // radians
    };
    static constexpr int kWaves = 3;
    Wave yaw_[kWaves]{};
    Wave pitch_[kWaves]{};
    float widest_ = 0.0f;
};

// How long each enemy in sight has been in sight without a break.
class Reaction {
public:
    // The enemies seen this moment; one out of sight starts again from nothing.
    void saw(const std::vector<const engine::SceneNode*>& inSight, double now);
    // Seconds `enemy` has been in sight; 0 when it is not.
    double inSightFor(const engine::SceneNode* enemy, double now) const;

private:
    struct Since {
        const engine::SceneNode* enemy;
        double since;
    };
    std::vector<Since> since_;
};

}  // namespace autoplay
