#pragma once
// LevelManager: builds the stored level when the level scene starts.
// Activates that level's content root (authored inactive), places the player
// at its spawn point and, for levels 11-20, shortens the camera's view and
// turns the scene's fog on. Acts once; then holds curLevel for the scene.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

#include <cstdint>
#include <vector>

class LevelManager : public engine::Component {
public:
    static constexpr float kGroup2FarClip = 70.0f;  // metres

    std::vector<engine::Ref<engine::SceneNode>> Levels;  // element k is level k + 1
    engine::Ref<engine::SceneNode> Player{"Player"};     // may stay unset
    bool respawnPlayer = false;
    std::vector<engine::Ref<engine::SceneNode>> playerSpawns;  // element k is level k + 1
    std::int32_t curLevel = 0;
    bool testLevel = false;
    std::int32_t testLevelNum = 1;
    engine::Ref<engine::Camera> cam{"cam"};

    void start() override;
};
