#include "frontend/MissionUI.h"

#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "progress/Preferences.h"

#include <fmt/format.h>

using namespace engine;

void MissionUI::awake() {
    const int level = Preferences::Instance(world().store()).Level();
    if (level < 1 || static_cast<std::size_t>(level) > missions.size())
        throw ContentError(fmt::format("no briefing for level {}", level));
    txtMission->text = missions[static_cast<std::size_t>(level - 1)];
}

void MissionUI::btnOpenBriefing() { panelMission->setActive(true); }
void MissionUI::btnCloseBriefing() { panelMission->setActive(false); }
