#include "platform/audio/ClipSynth.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace engine::clips {

namespace {

constexpr float kPeak = 0.8f * 32767.0f;  // headroom below full scale

// Deterministic noise: the same clips on every run.
struct Noise {
    std::uint32_t state = 0x9e3779b9u;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) * 2.0f - 1.0f;
    }
};

// `shape(t)` gives the sample in -1..1 at t seconds.
Clip make(std::string name, float seconds, const std::function<float(float)>& shape) {
    Clip c{std::move(name), {}};
    const int n = static_cast<int>(seconds * kSampleRate);
    c.samples.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        c.samples.push_back(static_cast<std::int16_t>(std::clamp(shape(t), -1.0f, 1.0f) * kPeak));
    }
    return c;
}

float sine(float hz, float t) { return std::sin(glm::two_pi<float>() * hz * t); }

// A burst of noise falling off at `decay` per second, with a low thump under it.
Clip shot(std::string name, float seconds, float decay, float thumpHz) {
    auto noise = std::make_shared<Noise>();
    return make(std::move(name), seconds, [=](float t) {
        const float env = std::exp(-decay * t);
        return env * (0.7f * noise->next() + 0.5f * sine(thumpHz, t));
    });
}

}  // namespace

std::vector<Clip> generateAll() {
    std::vector<Clip> out;
    out.push_back(make(kClick, 0.03f, [](float t) { return std::exp(-150.0f * t) * sine(1800.0f, t); }));
    out.push_back(shot(kShotPistol, 0.25f, 25.0f, 180.0f));
    out.push_back(shot(kShotRifle, 0.18f, 32.0f, 140.0f));
    out.push_back(shot(kShotSmg, 0.12f, 45.0f, 220.0f));
    out.push_back(shot(kShotSniper, 0.6f, 9.0f, 90.0f));
    auto rumble = std::make_shared<Noise>();
    auto low = std::make_shared<float>(0.0f);
    out.push_back(make(kExplosion, 1.2f, [=](float t) {
        *low += 0.05f * (rumble->next() - *low);  // noise through a one-pole low-pass: a rumble
        return std::exp(-3.0f * t) * (4.0f * *low + 0.4f * sine(55.0f, t));
    }));
    out.push_back(make(kPickup, 0.25f, [](float t) {
        const float hz = t < 0.1f ? 880.0f : 1320.0f;  // two rising notes
        return 0.6f * std::exp(-6.0f * t) * sine(hz, t);
    }));
    auto grit = std::make_shared<Noise>();
    out.push_back(make(kHit, 0.15f, [=](float t) {
        return std::exp(-30.0f * t) * (0.6f * sine(120.0f, t) + 0.3f * grit->next());
    }));
    out.push_back(make(kVoice, 0.4f, [](float t) {
        // A short hummed tone where a spoken line would be, with a gentle vibrato.
        const float env = std::min(1.0f, t * 20.0f) * std::min(1.0f, (0.4f - t) * 10.0f);
        return 0.5f * env * sine(220.0f + 6.0f * sine(5.0f, t), t);
    }));
    return out;
}

}  // namespace engine::clips
