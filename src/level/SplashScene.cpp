#include "level/SplashScene.h"

#include "frontend/LevelSelection.h"
#include "platform/core/World.h"

void SplashScene::start() {
    LevelSelection::startDialog(world().device());
    startSequence(lateStart());
}

engine::TimedSequence SplashScene::lateStart() {
    co_await engine::wait(kSplashSeconds);
    world().loadScene("MainMenu");
}
