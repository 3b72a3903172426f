#pragma once
// Building blocks of the generated clips (ClipSynth.cpp, MusicSynth.cpp):
// deterministic noise, a few filters and the step that turns a float
// signal into 16-bit samples. Internal to the audio folder.

#include "platform/audio/ClipSynth.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::clips::synth {

inline constexpr float kFullScale = 32767.0f;

// The same clips on every run: the generator is seeded per clip.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed) {}
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) * 2.0f - 1.0f;
    }
};

// One-pole low-pass; `cutoffHz` sets how much of the top it keeps.
struct LowPass {
    float k;
    float y = 0.0f;
    explicit LowPass(float cutoffHz) : k(1.0f - std::exp(-glm::two_pi<float>() * cutoffHz / kSampleRate)) {}
    float operator()(float x) { return y += k * (x - y); }
};

// What a low-pass leaves out: the hiss of a hat, the crack of a shot.
struct HighPass {
    LowPass low;
    explicit HighPass(float cutoffHz) : low(cutoffHz) {}
    float operator()(float x) { return x - low(x); }
};

inline float sine(float hz, float t) { return std::sin(glm::two_pi<float>() * hz * t); }
inline int samplesFor(float seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }
inline float timeOf(int sample) { return static_cast<float>(sample) / kSampleRate; }

// A short fade in: no clip starts with a step from silence.
inline float attack(float t, float seconds) { return t < seconds ? t / seconds : 1.0f; }

// Scales the signal so its largest excursion is `peak` (0..1 of full scale):
// loudness is chosen here, and nothing is ever cut flat at the top.
inline std::vector<std::int16_t> toSamples(const std::vector<float>& signal, float peak) {
    float largest = 0.0f;
    for (float x : signal) largest = std::max(largest, std::abs(x));
    const float gain = largest > 0.0f ? peak * kFullScale / largest : 0.0f;
    std::vector<std::int16_t> out;
    out.reserve(signal.size());
    for (float x : signal) out.push_back(static_cast<std::int16_t>(std::lround(x * gain)));
    return out;
}

std::vector<Clip> musicLoops();

}  // namespace engine::clips::synth
