#pragma once
// Numbers as the command line and scenario scripts write them, and the
// ranges the runner accepts. Anything else is refused, never wrapped or
// clamped: NaN, infinities, a sign on a count, a count past its type.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

inline constexpr double kMaxRunSeconds = 1'000'000.0;  // longest --seconds or wait: about 11.6 days
inline constexpr std::uint64_t kMaxFrames = 1'000'000'000;
inline constexpr double kMinFrameTime = 0.001;  // seconds
inline constexpr double kMaxFrameTime = 0.25;

// A finite decimal number, with an optional leading '+'.
inline std::optional<double> toNumber(std::string_view s) {
    if (s.starts_with('+')) s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return std::nullopt;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A finite number within [low, high].
inline std::optional<double> toNumberIn(std::string_view s, double low, double high) {
    const auto v = toNumber(s);
    if (!v || *v < low || *v > high) return std::nullopt;
    return v;
}

// Decimal digits only, fitting 64 bits unsigned.
inline std::optional<std::uint64_t> toWhole(std::string_view s) {
    if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Frames a wait of this many seconds runs: the nearest whole number of
// frames, halves rounded up: at 1/60 s per frame 0.01 s is 1 frame, 0.005 s none.
inline std::uint64_t framesFor(double seconds, double frameTime) {
    return static_cast<std::uint64_t>(std::llround(seconds / frameTime));
}

}  // namespace app
