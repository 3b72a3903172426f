/*
 * Polls the time scale keys each frame, but only acts on them while the level is in play.
 */
#include "level/KeyPressPaused.h"

#include "level/GameManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace {

// No level controller (a bare scene) leaves the keys free.
bool levelInPlay() {
    const GameManager* controller = GameManager::instance.get();
    return !controller || controller->inPlay();
}

}  // namespace

void KeyPressPaused::update() {
    if (!levelInPlay()) return;
    const engine::Input& input = world().input();
    // The scale a key sets outlasts the press: releasing the key restores nothing, so it holds
    // until something sets another.
    if (input.keyDown(motionSlow0)) {
        world().setTimeScale(0.0);
    } else if (input.keyDown(motionSlow1)) {
        world().setTimeScale(0.05);
    } else if (input.keyDown(motionMedium)) {
        world().setTimeScale(0.3);
    } else if (input.keyDown(motionFast)) {
        world().setTimeScale(1.0);
    }
}
