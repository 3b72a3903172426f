/*
 * Checks wallTicksFromUnix and two tick constants against values worked out separately with the
 * calendar arithmetic of std::chrono, through ticksAt and unixSeconds. Ticks count from the start
 * of year one, with the offset added to the Unix time. The result is unsigned, so times before
 * that start clamp to zero and times too late to fit saturate.
 */
#include "platform/device/WallClock.h"

#include "platform/device/ReferenceTicks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace engine {
namespace {

using namespace std::chrono;
using reference::ticksAt;
using reference::unixSeconds;

TEST(WallClockTest, UnixEpochConstantMatchesCalendar) {
    EXPECT_EQ(kUnixEpochTicks, ticksAt(sys_days{1970y / January / 1}));
    EXPECT_EQ(kTicksPerSecond,
              static_cast<std::uint64_t>(duration_cast<reference::Ticks>(1s).count()));
}

struct ConversionCase {
    const char* name;
    std::int64_t unixSeconds;
    std::int64_t nanoseconds;
    std::int64_t offsetSeconds;
    std::uint64_t expected;
};

TEST(WallClockTest, ConvertsUnixTimeAndOffset) {
    constexpr sys_days kDay{2026y / December / 23};
    const std::int64_t day = unixSeconds(kDay);
    // 123'456'789 ns gives 1'234'567 ticks, with the last 89 ns dropped, and -100 ns lands one
    // tick before midnight. The two extreme rows start from the int64 limits, where a plain signed
    // sum with the offset would overflow.
    const ConversionCase cases[] = {
        {"epoch", 0, 0, 0, ticksAt(sys_days{1970y / January / 1})},
        {"known date utc", day, 0, 0, ticksAt(kDay)},
        {"east of utc", day, 0, 3600, ticksAt(kDay + 1h)},
        {"west of utc crosses midnight", day, 0, -5 * 3600, ticksAt(kDay - 5h)},
        {"sub-second kept to 100 ns", day, 123'456'789, 0,
         ticksAt(kDay + duration_cast<reference::Ticks>(123'456'789ns))},
        {"negative nanoseconds borrow a second", day, -100, 0,
         ticksAt(kDay - duration_cast<reference::Ticks>(100ns))},
        {"nanoseconds beyond a second fold in", day, 2'500'000'000, 0, ticksAt(kDay + 2500ms)},
        {"before epoch", unixSeconds(sys_days{1601y / January / 1}), 0, 0,
         ticksAt(sys_days{1601y / January / 1})},
        {"year one is zero", unixSeconds(sys_days{year{1} / January / 1}), 0, 0, 0},
        {"before year one clamps", unixSeconds(sys_days{year{1} / January / 1}), 0, -1, 0},
        {"far past clamps", std::numeric_limits<std::int64_t>::min(), -1, -86400, 0},
        {"far future saturates", std::numeric_limits<std::int64_t>::max(), 999'999'999, 86400,
         std::numeric_limits<std::uint64_t>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wallTicksFromUnix(c.unixSeconds, c.nanoseconds, c.offsetSeconds), c.expected);
    }
}

} // namespace
} // namespace engine
