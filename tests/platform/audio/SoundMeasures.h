#pragma once
// Measures of a sound the tests judge clips and mixes by, since nobody can
// listen to them here: peak, loudness over a stretch, and where the
// energy sits in frequency.

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace testing_support {

inline int peakOf(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

// The longest run of equal samples near the peak (within a tenth of it): a
// waveform cut flat at its top holds there for many samples, a smooth one
// turns within a few. `stride` 2 reads one channel of a stereo stream.
inline int longestFlatTop(const std::vector<std::int16_t>& s, std::size_t stride = 1, std::size_t first = 0) {
    const int near = peakOf(s) * 9 / 10;
    int longest = 0, run = 0;
    for (std::size_t i = first + stride; i < s.size(); i += stride) {
        const bool flat = s[i] == s[i - stride] && std::abs(static_cast<int>(s[i])) >= near;
        run = flat ? run + 1 : 0;
        longest = std::max(longest, run + (flat ? 1 : 0));
    }
    return longest;
}

inline double rmsOf(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    to = std::min(to, s.size());
    if (to <= from) return 0.0;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// The energy-weighted mean frequency of the first `window` samples (Hann window), Hz.
inline double centroidOf(const std::vector<std::int16_t>& s, int sampleRate, std::size_t window = 2048) {
    window = std::min(window, s.size());
    std::vector<double> x(window), cosine(window), sine(window);
    for (std::size_t i = 0; i < window; ++i) {
        const double turn = glm::two_pi<double>() * static_cast<double>(i) / static_cast<double>(window);
        x[i] = s[i] * 0.5 * (1.0 - std::cos(turn));
        cosine[i] = std::cos(turn);
        sine[i] = std::sin(turn);
    }
    double weighted = 0.0, total = 0.0;
    for (std::size_t k = 1; k < window / 2; ++k) {
        double re = 0.0, im = 0.0;
        for (std::size_t i = 0, at = 0; i < window; ++i, at = (at + k) % window) {
            re += x[i] * cosine[at];
            im -= x[i] * sine[at];
        }
        const double power = re * re + im * im;
        weighted += power * static_cast<double>(k) * sampleRate / static_cast<double>(window);
        total += power;
    }
    return total > 0.0 ? weighted / total : 0.0;
}

}  // namespace testing_support
