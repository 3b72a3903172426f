#pragma once
// The level scene's screen: play HUD and in-level panels, wired to the
// level controller, the tally, the counters and the player.

#include "platform/core/World.h"

class GameManager;
class ScoreScript;
class Statistics;

namespace engine {
class KitPlayer;
class KitWeaponBehavior;
class Button;
class Text;
}  // namespace engine

namespace content {

struct LevelHud {
    engine::SceneNode* canvas = nullptr;
    engine::Text* enemyCount = nullptr;  // the tally's "left/total"
    engine::SceneNode* lookArea = nullptr;  // under the whole HUD: presses that hit no control
    engine::Button* pauseButton = nullptr;
    engine::Button* healthButton = nullptr;
    engine::SceneNode* playPanel = nullptr;      // "HUD/GamePlayPanel"
    engine::SceneNode* grenadeButton = nullptr;  // the grenade control
};

// Builds the canvas and binds it. Every node has a stable name under "HUD/".
LevelHud buildLevelHud(engine::World& world, GameManager& controller, ScoreScript& coins, Statistics& stats,
                       engine::KitPlayer& player, engine::KitWeaponBehavior& grenade);

}  // namespace content
