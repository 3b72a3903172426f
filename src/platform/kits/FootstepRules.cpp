/*
 * Classifies ground by colour, picks the matching step clip and counts the strides completed by
 * walking. The counter carries its unfinished stride from call to call.
 */
#include "platform/kits/FootstepRules.h"

#include "platform/audio/ClipSynth.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kGrey = 0.12f;       // saturation below which a colour has no hue to speak of
constexpr float kWarmGrey = 0.33f;   // below, a warm colour is stone, not sand
}  // namespace

Surface surfaceOfColour(glm::vec3 c) {
    const float top = std::max({c.r, c.g, c.b});
    const float bottom = std::min({c.r, c.g, c.b});
    const float saturation = top > 0.0f ? (top - bottom) / top : 0.0f;
    if (saturation < kGrey) return c.b > c.r ? Surface::Metal : Surface::Concrete;
    // Green is tested first, so it wins ties with red or blue.
    if (c.g >= top) return Surface::Grass;
    if (c.b >= top) return Surface::Metal;
    // For example (0.8, 0.7, 0.6) has saturation 0.25: past the grey test, yet dull enough for
    // Concrete.
    return saturation < kWarmGrey ? Surface::Concrete : Surface::Sand;
}

std::string_view stepClip(Surface surface) {
    switch (surface) {
        case Surface::Sand: return clips::kStepSand;
        case Surface::Grass: return clips::kStepGrass;
        case Surface::Concrete: return clips::kStepConcrete;
        case Surface::Metal: return clips::kStepMetal;
    }
    return clips::kStepConcrete;
}

int StepCounter::advance(float metres, float seconds) {
    if (!(metres > 0.0f) || !(seconds > 0.0f)) return 0;
    // Progress is kept in strides, not metres, so a change of speed leaves the share already
    // walked intact. At 2 m/s a stride is 1.36 m.
    walked_ += metres / strideAt(metres / seconds);
    const int steps = static_cast<int>(walked_);
    walked_ -= static_cast<float>(steps);
    return steps;
}

}  // namespace engine
