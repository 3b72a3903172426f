#pragma once
// Limiter: the last stage of the mix. However many sounds pile up, no output
// sample goes beyond `ceiling`, and none is cut flat there: the gain looks
// kLookahead samples ahead, eases down before a peak arrives and back up
// over `releaseSeconds` after it, so a blast ducks the rest for a moment
// instead of clipping. The output lags the input by kLookahead - 1 samples
// (under 1.5 ms). Frames of two channels, -1..1 scale.

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace engine {

class Limiter {
public:
    static constexpr float kCeiling = 0.95f;  // of full scale
    static constexpr float kReleaseSeconds = 0.15f;
    static constexpr std::size_t kLookahead = 64;  // samples

    explicit Limiter(int sampleRate, float ceiling = kCeiling, float releaseSeconds = kReleaseSeconds);

    // In: the next frame; out: the frame kLookahead - 1 frames back, limited.
    void process(float& left, float& right);

    float ceiling() const { return ceiling_; }

private:
    float ceiling_;
    float releaseStep_;  // gain regained per sample
    std::vector<std::pair<float, float>> delay_;  // the frames in flight
    std::vector<float> mins_;  // the last kLookahead window minima, for their mean
    std::deque<std::pair<std::size_t, float>> window_;  // rising required gains: the sliding minimum
    double minSum_ = 0.0;
    std::size_t n_ = 0;
    float gain_ = 1.0f;
};

}  // namespace engine
