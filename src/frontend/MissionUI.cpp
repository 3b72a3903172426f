#include "frontend/MissionUI.h"

#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "progress/Preferences.h"

#include <algorithm>

using namespace engine;

const engine::Linkable<MissionUI> MissionUI::links{
    {engine::field("txtMission", &MissionUI::txtMission),
     engine::field("panelMission", &MissionUI::panelMission),
     engine::field("missions", &MissionUI::missions)},
    {engine::operation("btnOpenBriefing", &MissionUI::btnOpenBriefing),
     engine::operation("btnCloseBriefing", &MissionUI::btnCloseBriefing)}};

void MissionUI::awake() {
    if (missions.empty()) throw ContentError("MissionUI.missions is empty");
    // A damaged store can hold any level: brief the nearest real one, as the
    // level selection and the level scene read it.
    const int last = static_cast<int>(missions.size());
    const int level = std::clamp(Preferences::Instance(world().store()).Level(), 1, last);
    txtMission->text = missions[static_cast<std::size_t>(level - 1)];
}

void MissionUI::btnOpenBriefing() { panelMission->setActive(true); }
void MissionUI::btnCloseBriefing() { panelMission->setActive(false); }
