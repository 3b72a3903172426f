#pragma once

#include "platform/device/DeviceBase.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace engine {

// The real machine. The app creates one at start-up and keeps it for the whole
// run; all calls come from the main thread.
class SystemDevice final : public DeviceBase {
public:
    // The launcher is looked up on PATH and started as `launcher <url>`; tests
    // pass a harmless program in place of the browser launcher.
    explicit SystemDevice(std::string launcher = "xdg-open");
    ~SystemDevice() override;
    SystemDevice(const SystemDevice&) = delete;
    SystemDevice& operator=(const SystemDevice&) = delete;

    bool openUrl(std::string_view url) override;
    bool networkReachable() const override;
    std::uint64_t wallClockTicks() const override;
    std::int64_t tickCountMs() const override;

    // Launchers started but not yet collected; openUrl and the destructor collect them.
    const std::vector<pid_t>& pendingLaunchers() const { return launchers_; }

private:
    void reapFinishedLaunchers();

    std::string launcher_;
    std::vector<pid_t> launchers_;
};

} // namespace engine
