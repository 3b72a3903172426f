#pragma once

#include "platform/device/DeviceBase.h"

#include <string>
#include <vector>

namespace engine {

// A device that tests and the scripted runner drive by hand. Clocks only move
// when told to: the engine calls advanceTime(frameSeconds) once per frame, and a
// script can jump the wall clock with advanceWallClock to play a player who
// changes the system date.
class FakeDevice final : public DeviceBase {
public:
    // 2026-12-23 00:00:00, so runs that never set the clock are reproducible.
    static constexpr std::uint64_t kDefaultWallClockTicks = 639'335'808'000'000'000;

    bool openUrl(std::string_view url) override;
    bool networkReachable() const override { return networkReachable_; }
    std::uint64_t wallClockTicks() const override { return wallTicks_; }
    std::int64_t tickCountMs() const override { return tickMs_; }

    // Addresses that openUrl accepted, oldest first. Refused ones are not kept.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    // Play a machine with no browser: accepted addresses are then reported as not opened.
    void setBrowserAvailable(bool available) { browserAvailable_ = available; }

    void setNetworkReachable(bool reachable) { networkReachable_ = reachable; }

    // Both in seconds; fractions below one tick or one millisecond carry over to
    // the next call so per-frame steps do not drift. Non-finite values are ignored.
    // The wall clock may go back; advanceTime ignores negative steps because the
    // tick counter never goes back. The wall clock saturates at 0 and at the top of its range.
    void advanceTime(double seconds);
    void advanceWallClock(double seconds);

    void setWallClockTicks(std::uint64_t ticks);
    // Negative values clamp to 0: the program cannot have started in the future.
    void setTickCountMs(std::int64_t milliseconds);

private:
    bool networkReachable_ = false;
    bool browserAvailable_ = true;
    std::uint64_t wallTicks_ = kDefaultWallClockTicks;
    double wallRemainderTicks_ = 0.0;
    std::int64_t tickMs_ = 0;
    double tickRemainderMs_ = 0.0;
    std::vector<std::string> openedUrls_;
};

} // namespace engine
