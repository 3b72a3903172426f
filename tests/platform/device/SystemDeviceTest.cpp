/*
 * Runs SystemDevice against the real system: child processes for opening addresses, the process
 * time zone for the wall clock, and the tick count. The launcher tests follow a child from its
 * start, through the pending list, to its collection by a later call. The zone tests change the
 * environment of the whole process and restore it afterwards.
 */
#include "platform/device/SystemDevice.h"

#include "platform/device/WallClock.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace engine {
namespace {

// `true` stands in for the browser launcher: it takes the address and exits.
TEST(SystemDeviceTest, StartsLauncherOnlyForAcceptedAddresses) {
    SystemDevice device("true");
    // Refused addresses must not start a process at all, which the empty pending list shows.
    EXPECT_FALSE(device.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(device.openUrl("https://example.org/\x1B"));
    EXPECT_TRUE(device.pendingLaunchers().empty());

    EXPECT_TRUE(device.openUrl("https://example.org/"));
    EXPECT_EQ(device.pendingLaunchers().size(), 1u);
}

// A launcher that can't be started must be reported by this very call, and no entry may stay
// behind for it.
TEST(SystemDeviceTest, MissingLauncherReportsFailure) {
    SystemDevice device("fps-no-such-launcher");
    EXPECT_FALSE(device.openUrl("https://example.org/"));
    EXPECT_TRUE(device.pendingLaunchers().empty());
}

TEST(SystemDeviceTest, ExitedLauncherIsCollectedOnNextCall) {
    SystemDevice device("true");
    ASSERT_TRUE(device.openUrl("https://example.org/"));
    ASSERT_EQ(device.pendingLaunchers().size(), 1u);

    // Block until the child has exited but leave it for the device to collect.
    siginfo_t info{};
    const auto pid = static_cast<id_t>(device.pendingLaunchers().front());
    // WNOWAIT leaves the exited child waitable. Without it this call would collect the child
    // itself and the device would have nothing left to find.
    ASSERT_EQ(waitid(P_PID, pid, &info, WEXITED | WNOWAIT), 0);

    // The address is refused, yet the call still collects the finished child, so the list empties
    // without a new launch.
    EXPECT_FALSE(device.openUrl("not an address"));
    EXPECT_TRUE(device.pendingLaunchers().empty());
}

// Pins the process time zone for one test and puts the old one back.
class FixedZoneTest : public ::testing::Test {
protected:
    // Copies the value, because a later setenv may invalidate the pointer from getenv. An empty
    // optional means TZ was not set, which TearDown restores by unsetting it.
    void SetUp() override {
        if (const char* old = std::getenv("TZ")) {
            savedZone_ = old;
        }
    }
    void TearDown() override {
        if (savedZone_) {
            setenv("TZ", savedZone_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    static void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    // Passes a zone offset of 0, so the result is plain UTC whatever zone is pinned.
    static std::uint64_t utcTicksNow() {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return wallTicksFromUnix(now.tv_sec, now.tv_nsec, 0);
    }

private:
    std::optional<std::string> savedZone_;
};

struct ZoneCase {
    // XYZ-3 is therefore three hours ahead of UTC, +10800 s, and XYZ+5:30 is behind it, -19800 s.
    const char* zone; // POSIX TZ: the sign is west of UTC
    std::int64_t offsetSeconds;
};

TEST_F(FixedZoneTest, WallClockAppliesLocalOffset) {
    const ZoneCase cases[] = {{"UTC0", 0}, {"XYZ-3", 3 * 3600}, {"XYZ+5:30", -(5 * 3600 + 1800)}};
    // Made once, before the zone changes, so the device has to apply the zone in force at each
    // call.
    SystemDevice device;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        useZone(c.zone);
        const std::uint64_t before = utcTicksNow();
        const std::uint64_t local = device.wallClockTicks();
        const std::uint64_t after = utcTicksNow();
        const auto offsetTicks = c.offsetSeconds * static_cast<std::int64_t>(kTicksPerSecond);
        // A negative offset wraps when made unsigned, and the subtraction wraps back, so 19800 s
        // are added as intended. The result must fall between the two UTC readings taken around
        // the call, which needs no fixed tolerance.
        const std::uint64_t asUtc = local - static_cast<std::uint64_t>(offsetTicks);
        EXPECT_LE(before, asUtc);
        EXPECT_LE(asUtc, after);
    }
}

TEST(SystemDeviceTest, TickCountIsNonNegativeAndNeverGoesBack) {
    SystemDevice device;
    const std::int64_t first = device.tickCountMs();
    // May equal the first reading, as both can fall within the same millisecond.
    const std::int64_t second = device.tickCountMs();
    EXPECT_GE(first, 0);
    EXPECT_LE(first, second);
}

} // namespace
} // namespace engine
