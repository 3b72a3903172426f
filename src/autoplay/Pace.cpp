/*
 * Holds the numbers that set the bot's speed and two helpers that make it less than perfect.
 * paceOf turns a kind into its settings. AimWander draws its waves from the seed once and is from
 * then on a pure function of time. Reaction keeps a start time for each enemy in sight: saw has to
 * run with the current enemies before inSightFor can report more than 0, and both need the same
 * clock.
 */
#include "autoplay/Pace.h"

#include "autoplay/Aim.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace autoplay {

namespace {

// The wobble's waves: from a slow sway to a quicker tremble of the thumb.
constexpr double kSlowestRate = 0.4;  // radians a second
// One wave takes 2 pi / rate seconds: about 15.7 at the slowest rate and 2.5 at this one.
constexpr double kQuickestRate = 2.5;

}  // namespace

Pace paceOf(PaceKind kind) {
    // The values are matched to Pace's fields by position, so reordering that struct means
    // reordering both lists here.
    if (kind == PaceKind::Person)
        return Pace{kind, kPersonTurnDegreesPerSecond, kPersonReactionSeconds, kPersonWanderDegrees, false, true};
    return Pace{kind, kTurnDegreesPerSecond, 0.0, 0.0f, true, false};
}

std::optional<PaceKind> paceNamed(std::string_view name) {
    if (name == "fast") return PaceKind::Fast;
    if (name == "person") return PaceKind::Person;
    return std::nullopt;
}

std::string_view paceName(PaceKind kind) { return kind == PaceKind::Person ? "person" : "fast"; }

AimWander::AimWander(std::uint64_t seed, float widestDegrees) : widest_(widestDegrees) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> rate(kSlowestRate, kQuickestRate);
    std::uniform_real_distribution<double> phase(0.0, 2.0 * std::numbers::pi);
    for (int i = 0; i < kWaves; ++i) {
        // Rate is drawn before phase, and yaw before pitch. Changing this order or kWaves gives
        // every seed a different drift.
        yaw_[i] = {rate(random), phase(random)};
        pitch_[i] = {rate(random), phase(random)};
    }
}

glm::vec2 AimWander::at(double seconds) const {
    if (widest_ <= 0.0f) return glm::vec2(0.0f);
    auto sum = [seconds](const Wave (&waves)[kWaves]) {
        double total = 0.0;
        for (const Wave& w : waves) total += std::sin(w.rate * seconds + w.phase);
        // The mean of the sines stays within 1. With a widest of 1.5 degrees each axis reaches at
        // most about 1.06, and both together 1.5.
        return static_cast<float>(total / kWaves);
    };
    // Each axis lies within [-1, 1]; scaled so their pair stays within the widest.
    return glm::vec2(sum(yaw_), sum(pitch_)) * (widest_ / std::numbers::sqrt2_v<float>);
}

// Enemies no longer in sight are forgotten before new ones are added, so missing from a single
// call resets an enemy's time. Those still in sight keep their first time.
void Reaction::saw(const std::vector<const engine::SceneNode*>& inSight, double now) {
    std::erase_if(since_, [&](const Since& s) {
        return std::find(inSight.begin(), inSight.end(), s.enemy) == inSight.end();
    });
    for (const engine::SceneNode* enemy : inSight)
        if (std::none_of(since_.begin(), since_.end(), [&](const Since& s) { return s.enemy == enemy; }))
            since_.push_back({enemy, now});
}

double Reaction::inSightFor(const engine::SceneNode* enemy, double now) const {
    for (const Since& s : since_)
        if (s.enemy == enemy) return now - s.since;
    return 0.0;
}

}  // namespace autoplay
