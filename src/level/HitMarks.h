#pragma once
// HitMarks: what the HUD shows of the fight, as plain state on the scaled
// clock, apart from the nodes that show it. A hit of the player's on an
// enemy shows the hit marker for kHitSeconds; a kill shows the stronger kill
// marker for kKillSeconds (over a hit's) and the kill confirmation for
// kConfirmSeconds; a hit on the player shows the damage arc, pointing to
// where it came from, fading out over kArcSeconds.

#include <glm/vec3.hpp>

#include <optional>

enum class HitMark { None, Hit, Kill };

class HitMarks {
public:
    static constexpr double kHitSeconds = 0.25;
    static constexpr double kKillSeconds = 0.6;
    static constexpr double kConfirmSeconds = 1.2;
    static constexpr double kArcSeconds = 1.0;

    // `now`: seconds on the scaled clock.
    void hit(double now);
    void kill(double now);
    void hurt(double now, const glm::vec3& from);

    HitMark mark(double now) const;
    bool confirming(double now) const { return now < confirmUntil_; }
    double confirmUntil() const { return confirmUntil_; }
    // 1 just after a hit on the player, down to 0 at kArcSeconds; 0 when none.
    float arcStrength(double now) const;
    const std::optional<glm::vec3>& hurtFrom() const { return hurtFrom_; }

private:
    double hitUntil_ = -1.0, killUntil_ = -1.0, confirmUntil_ = -1.0;
    double hurtAt_ = -1.0;
    std::optional<glm::vec3> hurtFrom_;
};

// Where `from` lies seen from `eyes` looking along `forward`, on the ground
// plane (where a hit came from, where the mission's place lies): degrees clockwise from straight ahead, -180 to 180 (90: on the
// right, -90: on the left, 180: behind). 0 when it is straight above or below.
float groundBearing(const glm::vec3& eyes, const glm::vec3& forward, const glm::vec3& from);

// The share of full health under which the screen's edges pulse red.
inline constexpr float kLowHealthShare = 0.3f;
// How strongly the red edges show (0..1) at `share` of full health and `now`:
// 0 at or above kLowHealthShare, below it a heartbeat's pulse, stronger the
// lower the health.
float lowHealthStrength(float share, double now);
