#include "platform/device/FakeDevice.h"

#include "platform/device/UrlPolicy.h"
#include "platform/device/WallClock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Far beyond both clock ranges yet small enough that scaling it stays finite.
constexpr double kMaxStepSeconds = 1e16;

// Sums like 60 x (1/60 s) land a hair under the whole number in binary floating
// point; this much slack lets them count as whole instead of losing a unit.
constexpr double kRoundingSlack = 1e-6;

// Splits carried + step into a whole part (returned) and the fraction left in carried.
double takeWhole(double& carried, double step) {
    const double total = carried + step;
    const double whole = std::floor(total + kRoundingSlack);
    carried = total - whole;
    return whole;
}

} // namespace

bool FakeDevice::openUrl(std::string_view url) {
    if (!isOpenableUrl(url) || !browserAvailable_) {
        return false;
    }
    openedUrls_.emplace_back(url);
    return true;
}

void FakeDevice::advanceTime(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        return;
    }
    seconds = std::min(seconds, kMaxStepSeconds);
    const double wholeMs = takeWhole(tickRemainderMs_, seconds * 1000.0);
    constexpr auto kMaxMs = std::numeric_limits<std::int64_t>::max();
    // Compare in double before converting: out-of-range conversion is undefined.
    if (wholeMs >= static_cast<double>(kMaxMs - tickMs_)) {
        tickMs_ = kMaxMs;
    } else {
        tickMs_ += static_cast<std::int64_t>(wholeMs);
    }
    advanceWallClock(seconds);
}

void FakeDevice::advanceWallClock(double seconds) {
    if (!std::isfinite(seconds)) {
        return;
    }
    seconds = std::clamp(seconds, -kMaxStepSeconds, kMaxStepSeconds);
    const double whole =
        takeWhole(wallRemainderTicks_, seconds * static_cast<double>(kTicksPerSecond));
    constexpr auto kMaxTicks = std::numeric_limits<std::uint64_t>::max();
    if (whole >= 0.0) {
        if (whole >= static_cast<double>(kMaxTicks - wallTicks_)) {
            wallTicks_ = kMaxTicks;
        } else {
            wallTicks_ += static_cast<std::uint64_t>(whole);
        }
    } else if (-whole >= static_cast<double>(wallTicks_)) {
        wallTicks_ = 0;
    } else {
        wallTicks_ -= static_cast<std::uint64_t>(-whole);
    }
}

void FakeDevice::setWallClockTicks(std::uint64_t ticks) {
    wallTicks_ = ticks;
    wallRemainderTicks_ = 0.0;
}

void FakeDevice::setTickCountMs(std::int64_t milliseconds) {
    tickMs_ = std::max<std::int64_t>(milliseconds, 0);
    tickRemainderMs_ = 0.0;
}

} // namespace engine
