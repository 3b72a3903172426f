#include "level/KeyPressPaused.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

void KeyPressPaused::update() {
    const engine::Input& input = world().input();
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
