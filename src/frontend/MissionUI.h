#pragma once
// MissionUI: the level's briefing panel. On creation its label shows the
// briefing of the current level (a stored level outside the list reads as
// the nearest one in it); two buttons open and close the panel.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>
#include "platform/runtime/ComponentLinks.h"

namespace engine {
class Text;
}

class MissionUI : public engine::Component {
public:
    static const engine::Linkable<MissionUI> links;
    engine::Ref<engine::Text> txtMission{"txtMission"};
    engine::Ref<engine::SceneNode> panelMission{"panelMission"};
    std::vector<std::string> missions;  // element k: the briefing of level k + 1

    void awake() override;

    void btnOpenBriefing();
    void btnCloseBriefing();
};
