/*
 * Moves the clocks and switches of FakeDevice through its own setters and reads the results
 * through the Device interface. The clock tests compare the wall clock, in ticks of 100 ns, and
 * the tick count, in milliseconds, with exact values, so lost fractions and overflow show up. The
 * remaining tests cover opened addresses and simple device state.
 */
#include "platform/device/FakeDevice.h"

#include "platform/device/ReferenceTicks.h"
#include "platform/device/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono;
using reference::ticksAt;

class FakeDeviceTest : public ::testing::Test {
protected:
    FakeDevice fake_;
    // Refers to the same object as fake_, so what is set on one is read through the other.
    Device& device_ = fake_;
};

TEST_F(FakeDeviceTest, StartsAtFixedDateAndZeroTicks) {
    EXPECT_EQ(device_.wallClockTicks(), ticksAt(sys_days{2026y / December / 23}));
    EXPECT_EQ(device_.tickCountMs(), 0);
}

struct WallStepCase {
    const char* name;
    double seconds;
    // Held at tick resolution, so steps such as half a second convert to it without rounding.
    sys_time<reference::Ticks> expected;
};

// Steps the wall clock alone, forwards and backwards. A step of 0.4 of a tick is too small to show
// yet, and NaN or infinity must leave the clock as it was.
TEST_F(FakeDeviceTest, WallClockMovesBothWaysWithoutTouchingTickCount) {
    constexpr sys_days kStart{2026y / December / 23};
    const WallStepCase cases[] = {
        {"one second", 1.0, kStart + 1s},
        {"back one second", -1.0, kStart - 1s},
        {"a day ahead", 86400.0, kStart + days{1}},
        {"back a year", -365.0 * 86400.0, kStart - days{365}},
        {"half a second back", -0.5, kStart - 500ms},
        {"below a tick waits", 0.00000004, kStart},
        {"not a number", std::nan(""), kStart},
        {"infinity", std::numeric_limits<double>::infinity(), kStart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the clock back to the start date, since the expected values are all measured from
        // there and not from the previous case.
        fake_.setWallClockTicks(ticksAt(kStart));
        fake_.advanceWallClock(c.seconds);
        EXPECT_EQ(device_.wallClockTicks(), ticksAt(c.expected));
        EXPECT_EQ(device_.tickCountMs(), 0);
    }
}

// Ten half ticks must add up to 5. Rounding each step by itself would give 1000 or 1010 instead of
// 1005.
TEST_F(FakeDeviceTest, SubTickStepsCarryOver) {
    fake_.setWallClockTicks(1000);
    for (int i = 0; i < 10; ++i) {
        fake_.advanceWallClock(0.00000005); // half a tick
    }
    EXPECT_EQ(device_.wallClockTicks(), 1005u);
}

// The count is unsigned, so going below zero or above the maximum would wrap round. One second is
// 10,000,000 ticks, far more than the 5 or 3 left before either end, and 1e300 is too large for
// the integer type altogether.
TEST_F(FakeDeviceTest, WallClockSaturatesAtItsEnds) {
    fake_.setWallClockTicks(5);
    fake_.advanceWallClock(-1.0);
    EXPECT_EQ(device_.wallClockTicks(), 0u);

    constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
    fake_.setWallClockTicks(kMax - 3);
    fake_.advanceWallClock(1.0);
    EXPECT_EQ(device_.wallClockTicks(), kMax);
    fake_.advanceWallClock(1e300);
    EXPECT_EQ(device_.wallClockTicks(), kMax);
}

// A frame is 16.67 ms, so cutting each one to whole milliseconds would give 600 * 16 = 9600. The
// fractions must be carried for both clocks to land exactly on 10 s, and again on 11 s after three
// steps of a third.
TEST_F(FakeDeviceTest, FrameStepsMoveBothClocksWithoutDrift) {
    const std::uint64_t start = device_.wallClockTicks();
    for (int frame = 0; frame < 600; ++frame) {
        fake_.advanceTime(1.0 / 60.0);
    }
    EXPECT_EQ(device_.tickCountMs(), 10'000);
    EXPECT_EQ(device_.wallClockTicks() - start, 10 * kTicksPerSecond);

    for (int frame = 0; frame < 3; ++frame) {
        fake_.advanceTime(1.0 / 3.0);
    }
    EXPECT_EQ(device_.tickCountMs(), 11'000);
    EXPECT_EQ(device_.wallClockTicks() - start, 11 * kTicksPerSecond);
}

// advanceTime moves both clocks, so a zero, negative or NaN step must leave both alone. Setting a
// negative count directly gives 0.
TEST_F(FakeDeviceTest, TickCountNeverGoesBack) {
    fake_.setTickCountMs(500);
    const std::uint64_t wall = device_.wallClockTicks();
    for (double step : {-1.0, 0.0, std::nan(""), -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(step);
        fake_.advanceTime(step);
        EXPECT_EQ(device_.tickCountMs(), 500);
        EXPECT_EQ(device_.wallClockTicks(), wall);
    }
    fake_.setTickCountMs(-20);
    EXPECT_EQ(device_.tickCountMs(), 0);
}

// Only 10 ms are left before the maximum and the step adds 1000; plain signed addition would
// overflow, which is undefined behaviour.
TEST_F(FakeDeviceTest, TickCountSaturates) {
    fake_.setTickCountMs(std::numeric_limits<std::int64_t>::max() - 10);
    fake_.advanceTime(1.0);
    EXPECT_EQ(device_.tickCountMs(), std::numeric_limits<std::int64_t>::max());
}

// With the 0.4 ms still carried, adding 0.7 would make 1.1 and the count 11. It stays at 10
// because setting the count discards the carried part.
TEST_F(FakeDeviceTest, SettingAClockDropsCarriedFraction) {
    fake_.advanceTime(0.0004); // 0.4 ms carried
    fake_.setTickCountMs(10);
    fake_.advanceTime(0.0007);
    EXPECT_EQ(device_.tickCountMs(), 10);
}

// An http or https address is accepted; another scheme or an embedded line break is refused and
// leaves no record.
TEST_F(FakeDeviceTest, RecordsOnlyAcceptedUrls) {
    EXPECT_TRUE(device_.openUrl("https://example.org/a"));
    EXPECT_FALSE(device_.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(device_.openUrl("https://example.org/\nx"));
    EXPECT_TRUE(device_.openUrl("http://example.org/b"));
    EXPECT_EQ(fake_.openedUrls(),
              (std::vector<std::string>{"https://example.org/a", "http://example.org/b"}));

    // Without a browser even a well-formed address fails, and it is not recorded either, so the
    // list stays at two.
    fake_.setBrowserAvailable(false);
    EXPECT_FALSE(device_.openUrl("https://example.org/c"));
    EXPECT_EQ(fake_.openedUrls().size(), 2u);
}

// Checks the starting value of each switch before changing it, so a wrong default can't hide
// behind the setter.
TEST_F(FakeDeviceTest, InProcessStateRoundTrips) {
    EXPECT_FALSE(device_.networkReachable());
    fake_.setNetworkReachable(true);
    EXPECT_TRUE(device_.networkReachable());
    fake_.setNetworkReachable(false);
    EXPECT_FALSE(device_.networkReachable());

    EXPECT_FALSE(device_.quitRequested());
    device_.quit();
    EXPECT_TRUE(device_.quitRequested());

    EXPECT_FALSE(device_.busyIndicatorShown());
    device_.setBusyIndicatorStyle(BusyStyle::Large);
    EXPECT_FALSE(device_.busyIndicatorShown()); // choosing a style shows nothing
    device_.startBusyIndicator();
    EXPECT_TRUE(device_.busyIndicatorShown());
    EXPECT_EQ(device_.busyIndicatorStyle(), BusyStyle::Large);
    device_.stopBusyIndicator();
    EXPECT_FALSE(device_.busyIndicatorShown());

    EXPECT_FALSE(device_.cursorLocked());
    device_.setCursorLocked(true);
    EXPECT_TRUE(device_.cursorLocked());
    device_.setCursorLocked(false);
    EXPECT_FALSE(device_.cursorLocked());
}

} // namespace
} // namespace engine
