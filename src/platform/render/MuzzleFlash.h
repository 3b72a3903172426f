#pragma once
// MuzzleFlash: the brief glow at a gun's muzzle after a shot, on the muzzle's
// node (its forward is the barrel's way). The weapon lights it; the frame
// builder draws it, additive, while it is lit. Seconds of scaled time, metres.

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {

class MuzzleFlash : public Copyable<MuzzleFlash> {
public:
    static constexpr double kLitSeconds = 0.05;  // three frames at 60 a second

    float size = 0.3f;  // metres across the glow
    glm::vec3 color{1.0f, 0.78f, 0.38f};

    // `now`: the world's scaled clock.
    void light(double now) {
        litUntil_ = now + kLitSeconds;
        ++shots_;
    }
    bool litAt(double now) const { return now < litUntil_; }
    // Turns each shot's flash a different way, so a burst flickers.
    unsigned shots() const { return shots_; }

private:
    double litUntil_ = -1.0;
    unsigned shots_ = 0;
};

}  // namespace engine
