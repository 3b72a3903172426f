#include "platform/device/WallClock.h"

#include <limits>

namespace engine {

namespace {

constexpr std::int64_t kNanosPerTick = 100;
constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
constexpr std::uint64_t kMaxTicks = std::numeric_limits<std::uint64_t>::max();

// Overflow only happens when both operands share a sign, so either one tells the direction.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b < 0 ? std::numeric_limits<std::int64_t>::min()
                     : std::numeric_limits<std::int64_t>::max();
    }
    return sum;
}

} // namespace

std::uint64_t wallTicksFromUnix(std::int64_t unixSeconds, std::int64_t nanoseconds,
                                std::int64_t utcOffsetSeconds) {
    // Fold whole seconds out of the nanoseconds so callers need not normalise them.
    std::int64_t seconds = saturatingAdd(unixSeconds, nanoseconds / kNanosPerSecond);
    seconds = saturatingAdd(seconds, utcOffsetSeconds);
    std::int64_t nanos = nanoseconds % kNanosPerSecond;
    if (nanos < 0) {
        nanos += kNanosPerSecond;
        seconds = saturatingAdd(seconds, -1);
    }

    constexpr auto kEpochSeconds = static_cast<std::int64_t>(kUnixEpochTicks / kTicksPerSecond);
    if (seconds < -kEpochSeconds) {
        return 0;
    }
    // Done in unsigned so seconds near the int64 limit cannot overflow.
    const std::uint64_t sinceYearOne =
        seconds >= 0
            ? static_cast<std::uint64_t>(seconds) + static_cast<std::uint64_t>(kEpochSeconds)
            : static_cast<std::uint64_t>(seconds + kEpochSeconds);
    const auto subTicks = static_cast<std::uint64_t>(nanos / kNanosPerTick);
    if (sinceYearOne > (kMaxTicks - subTicks) / kTicksPerSecond) {
        return kMaxTicks;
    }
    return sinceYearOne * kTicksPerSecond + subTicks;
}

} // namespace engine
