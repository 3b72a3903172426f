#pragma once

#include <cstdint>

namespace engine {

inline constexpr std::uint64_t kTicksPerSecond = 10'000'000; // one tick is 100 ns
inline constexpr std::uint64_t kUnixEpochTicks = 621'355'968'000'000'000; // 1970-01-01 00:00:00

// Converts a Unix time (seconds plus nanoseconds, UTC) and the local offset
// east of UTC in seconds into wall-clock ticks since 0001-01-01 00:00:00.
// Kept free of clock reads so devices and tests share it. Results before year 1
// clamp to 0 and beyond the tick range clamp to the largest tick.
std::uint64_t wallTicksFromUnix(std::int64_t unixSeconds, std::int64_t nanoseconds,
                                std::int64_t utcOffsetSeconds);

} // namespace engine
