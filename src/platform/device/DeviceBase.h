#pragma once

#include "platform/device/Device.h"

namespace engine {

// Quit, busy indicator and cursor lock are plain in-process state that the
// frame loop, UI and window layers read back; the real and fake devices share it.
class DeviceBase : public Device {
public:
    void quit() override;
    bool quitRequested() const override;

    void setBusyIndicatorStyle(BusyStyle style) override;
    BusyStyle busyIndicatorStyle() const override;
    void startBusyIndicator() override;
    void stopBusyIndicator() override;
    bool busyIndicatorShown() const override;

    void setCursorLocked(bool locked) override;
    bool cursorLocked() const override;

private:
    bool quitRequested_ = false;
    BusyStyle busyStyle_ = BusyStyle::Small;
    bool busyShown_ = false;
    bool cursorLocked_ = false;
};

} // namespace engine
