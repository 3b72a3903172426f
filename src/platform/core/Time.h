#pragma once
// Frame clocks. All times are seconds. Scaled time is real time multiplied by
// the time scale; at scale 0 it stands still and no fixed step runs.

#include <cstdint>

namespace engine {

struct Time {
    static constexpr double kFixedDeltaTime = 0.02;  // scaled seconds per fixed step
    static constexpr double kMaxDeltaTime = 1.0 / 3.0;  // a longer hitch is clipped
    // What the hitch guard gives at time scale 1; faster scaled time is not caught up.
    static constexpr int kMaxFixedStepsPerFrame = static_cast<int>(kMaxDeltaTime / kFixedDeltaTime);

    double timeScale = 1.0;
    double deltaTime = 0.0;          // this frame, scaled
    double unscaledDeltaTime = 0.0;  // this frame, real
    double time = 0.0;               // scaled seconds since the world began
    double unscaledTime = 0.0;       // real seconds since the world began
    double fixedAccumulator = 0.0;   // scaled time not yet spent on fixed steps
    std::int64_t frameCount = 0;
};

}  // namespace engine
