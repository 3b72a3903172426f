#pragma once
// The level scene's screen, data/scenes/GamePlay.json: the level controller
// ("GameController": GameManager, the coin counter, the counters) and the HUD
// with its in-level panels. The player's labels and the two buttons that call
// the player and its grenade are bound here: those live outside the file.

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
    GameManager* controller = nullptr;
    ScoreScript* coins = nullptr;
    Statistics* stats = nullptr;
    engine::SceneNode* canvas = nullptr;
    engine::Text* enemyCount = nullptr;  // the tally's "left/total"
    engine::SceneNode* lookArea = nullptr;  // under the whole HUD: presses that hit no control
    engine::Button* pauseButton = nullptr;
    engine::Button* healthButton = nullptr;
    engine::SceneNode* playPanel = nullptr;      // "HUD/GamePlayPanel"
    engine::SceneNode* grenadeButton = nullptr;  // the grenade control
};

// Builds the screen and binds the player to it. Every node has a stable name under "HUD/".
LevelHud buildLevelHud(engine::World& world, engine::KitPlayer& player, engine::KitWeaponBehavior& grenade);

}  // namespace content
