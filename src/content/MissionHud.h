#pragma once
// The HUD pieces the missions and the tutorial reach: the countdown panel,
// the blood overlay, the nine tutorial panels and the two controls some
// missions hide, and the controls whose taps the tutorial counts. The panels
// are data/scenes/GamePlay.json's, drawn over the touch controls by their
// layer; found once for all levels, after the controls are built.

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <vector>

namespace content {

inline constexpr int kTutorialSteps = 9;  // "Tutorial/Step1".."Step9", in step order

struct MissionHud {
    engine::SceneNode* countdownPanel = nullptr;
    engine::Text* countdown = nullptr;
    engine::SceneNode* blood = nullptr;
    std::vector<engine::SceneNode*> tutorialPanels;  // in step order
    engine::SceneNode* weaponButton = nullptr;  // "Controls/GunChange"
    engine::SceneNode* moveJoystick = nullptr;  // "Controls/Movement"
    // Controls whose taps perform tutorial steps.
    engine::Button* aimButton = nullptr;     // "Controls/Zoom"
    engine::Button* healthButton = nullptr;  // "HealthButton"
};

// `hud` is the level canvas, `play` its play panel; a piece missing from the
// screen throws ContentError naming it.
MissionHud missionHudOf(engine::SceneNode& hud, engine::SceneNode& play);

}  // namespace content
