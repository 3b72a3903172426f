/*
 * The setters store a value and the getters hand it back, with no platform call in between.
 * Starting or stopping the indicator twice changes nothing further, and once quit is requested
 * nothing here clears it.
 */
#include "platform/device/DeviceBase.h"

namespace engine {

void DeviceBase::quit() { quitRequested_ = true; }
bool DeviceBase::quitRequested() const { return quitRequested_; }

void DeviceBase::setBusyIndicatorStyle(BusyStyle style) { busyStyle_ = style; }
BusyStyle DeviceBase::busyIndicatorStyle() const { return busyStyle_; }
void DeviceBase::startBusyIndicator() { busyShown_ = true; }
void DeviceBase::stopBusyIndicator() { busyShown_ = false; }
bool DeviceBase::busyIndicatorShown() const { return busyShown_; }

void DeviceBase::setCursorLocked(bool locked) { cursorLocked_ = locked; }
bool DeviceBase::cursorLocked() const { return cursorLocked_; }

} // namespace engine
