#pragma once
// Seedable uniform integers. One source lives in the World (seeded from the
// command line); components that need a generator of their own make one.

#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) : gen_(seed) {}

    void reseed(std::uint64_t seed) { gen_.seed(seed); }

    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
