/*
 * Puts the dialog up first and leaves the scene change to a coroutine, so start() need not wait
 * out the delay.
 */
#include "level/SplashScene.h"

#include "frontend/LevelSelection.h"
#include "platform/core/World.h"

const engine::Linkable<SplashScene> SplashScene::links{{}, {}};

void SplashScene::start() {
    LevelSelection::startDialog(world().device());
    startSequence(lateStart());
}

engine::TimedSequence SplashScene::lateStart() {
    co_await engine::wait(kSplashSeconds);
    world().loadScene("MainMenu");
}
