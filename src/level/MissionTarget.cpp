/*
 * Checks its own node's KitNpc each frame and passes a death on to the mission once.
 */
#include "level/MissionTarget.h"

#include "platform/core/SceneNode.h"
#include "platform/kits/KitNpc.h"

void MissionTarget::update() {
    if (reported) return;
    const auto* npc = node().getComponent<engine::KitNpc>();
    if (!npc || !npc->isDead()) return;
    reported = true;
    mission->MissionDone();
}
