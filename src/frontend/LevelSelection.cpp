#include "frontend/LevelSelection.h"

#include "platform/device/Device.h"

void LevelSelection::startDialog(engine::Device& device) {
    device.setBusyIndicatorStyle(engine::BusyStyle::Large);
    device.startBusyIndicator();
}

void LevelSelection::stopDialog(engine::Device& device) { device.stopBusyIndicator(); }
