#pragma once
// The HUD pieces the missions and the tutorial reach: the countdown panel,
// the blood overlay, the nine tutorial panels and the two controls some
// missions hide. Built under the level HUD's play panel, once for all levels.

#include "platform/core/World.h"
#include "platform/ui/Text.h"

#include <vector>

namespace content {

struct MissionHud {
    engine::SceneNode* countdownPanel = nullptr;
    engine::Text* countdown = nullptr;
    engine::SceneNode* blood = nullptr;
    std::vector<engine::SceneNode*> tutorialPanels;  // in step order
    engine::SceneNode* weaponButton = nullptr;
    engine::SceneNode* moveJoystick = nullptr;
};

// `hud` is the level canvas, `play` its play panel.
MissionHud buildMissionHud(engine::World& world, engine::SceneNode& hud, engine::SceneNode& play);

}  // namespace content
