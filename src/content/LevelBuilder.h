#pragma once
// Builds one level's content root from its level file: ground, geometry,
// enemies with their orders, pickups, death volumes, the mission with its
// content, the companion, the tutorial's triggers, the kill tally and the
// navigation mesh (built when the root is first switched on). The root is
// authored inactive; LevelManager switches the stored one on. Only the root
// is made at once: its content is built when it is first switched on or
// looked into (World::deferContent), so a scene of thirty levels pays for
// the one played. What the context points at must live as long as the scene.
//
// Node names are stable for scripts and tests: Levels/LevelN/Enemies/NpcK
// (soldiers, in file order), .../RaiderK, .../Pickups/HealthK, AmmoK,
// GrenadeK (in file order) and MachineGunPickup, the pieces by their names,
// Mission, Companion, Tally.

#include "content/MissionHud.h"
#include "content/levels/LevelData.h"
#include "platform/core/World.h"

class ScoreScript;
class SoundManager;
class Tutorial;

namespace engine {
class Text;
}

namespace content {

struct LevelContext {
    ScoreScript* coins = nullptr;
    engine::Text* enemyCount = nullptr;
    engine::SceneNode* player = nullptr;
    const MissionHud* hud = nullptr;
    engine::SceneNode* enemyShot = nullptr;  // the soldiers' projectile template
    SoundManager* sounds = nullptr;          // what taking an item sounds through
};

engine::SceneNode& buildLevel(engine::World& world, engine::SceneNode& parent, const LevelData& level,
                              const LevelContext& context);

}  // namespace content
