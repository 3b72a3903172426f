#pragma once
// A level's mission and what it needs: the MissionAI on "Mission" with its
// HUD pieces, the goal trigger, the car and its door, the bomb with its
// placing point, templates and debris; and level 1's tutorial with a trigger
// per step and the controls that perform its steps (TutorialControls.h),
// built after the level's pickups, whose taking it counts.

#include "content/LevelBuilder.h"

namespace content {

MissionAI& buildMission(engine::World& world, engine::SceneNode& root, const LevelData& level,
                        const LevelContext& context);
void buildTutorial(engine::World& world, engine::SceneNode& root, const LevelData& level,
                   const LevelContext& context);

}  // namespace content
