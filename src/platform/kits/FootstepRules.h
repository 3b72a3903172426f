#pragma once
// The rules of footsteps, apart from the bodies that take them: a step
// after every stride actually walked (the stride lengthens with speed, so
// a run beats faster than a walk), and the kind of ground told from its
// colour, as no level names its surfaces. Pure.

#include <glm/vec3.hpp>

#include <string_view>

namespace engine {

enum class Surface { Sand, Grass, Concrete, Metal };

// Greys are concrete, or metal when cool; greens grass; blues metal;
// warm colours stone (concrete) when dull, sand and earth when rich.
Surface surfaceOfColour(glm::vec3 rgb);
std::string_view stepClip(Surface surface);

class StepCounter {
public:
    static constexpr float kBaseStride = 0.9f;       // metres
    static constexpr float kStridePerSpeed = 0.23f;  // metres more per metre per second

    // Metres per step at `speed` metres per second.
    static float strideAt(float speed) { return kBaseStride + kStridePerSpeed * speed; }

    // `metres` walked over `seconds`: the steps this completes.
    int advance(float metres, float seconds);
    // Off the ground: the next step comes half a stride after landing.
    void reset() { walked_ = kFirstStepShare; }

private:
    static constexpr float kFirstStepShare = 0.5f;  // of a stride, before the first step
    float walked_ = kFirstStepShare;  // strides towards the next step
};

}  // namespace engine
