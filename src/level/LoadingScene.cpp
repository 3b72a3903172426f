/*
 * Resets the time scale, starts the loading dialog, then asks for the level scene.
 */
#include "level/LoadingScene.h"

#include "frontend/LevelSelection.h"
#include "platform/core/World.h"

const engine::Linkable<LoadingScene> LoadingScene::links{{}, {}};

void LoadingScene::start() {
    world().setTimeScale(1.0);
    LevelSelection::startDialog(world().device());
    world().loadScene("GamePlay");
}
