#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int sampleRate, float ceiling, float releaseSeconds)
    : ceiling_(ceiling),
      releaseStep_(1.0f / (releaseSeconds * static_cast<float>(sampleRate))),
      delay_(kLookahead, {0.0f, 0.0f}),
      mins_(kLookahead, 1.0f),
      minSum_(static_cast<double>(kLookahead)) {}

// The gain a frame needs is the least that keeps it under the ceiling. The
// minimum of the last kLookahead needs, averaged over kLookahead, is a
// smooth gain no larger than any need it covers, the delayed frame's among
// them; the release only lets it rise slowly, never above that.
void Limiter::process(float& left, float& right) {
    const float peak = std::max(std::abs(left), std::abs(right));
    const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    while (!window_.empty() && window_.back().second >= need) window_.pop_back();
    window_.emplace_back(n_, need);
    while (window_.front().first + kLookahead <= n_) window_.pop_front();
    const float least = window_.front().second;

    const std::size_t slot = n_ % kLookahead;
    minSum_ += static_cast<double>(least) - static_cast<double>(mins_[slot]);
    mins_[slot] = least;
    const auto smooth = static_cast<float>(minSum_ / static_cast<double>(kLookahead));
    gain_ = std::min(smooth, gain_ + releaseStep_);

    // The ring holds the last kLookahead frames; the oldest one leaves now.
    const std::size_t oldest = (n_ + 1) % kLookahead;
    delay_[slot] = {left, right};
    left = delay_[oldest].first * gain_;
    right = delay_[oldest].second * gain_;
    ++n_;
}

}  // namespace engine
