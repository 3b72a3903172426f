#pragma once
// NPCVision: an enemy's eyes. Its node's position is the eye point and its
// forward the centre of the view cone. At start it finds the node tagged
// "Player" and starts its check loop with the interval of that moment (no
// player: no loop, never visible). Each check, then a wait:
//   - the player at or beyond FOV/2 degrees off the forward axis: not
//     visible (red line), no ray;
//   - else a ray towards the player up to detectionRange: nothing hit keeps
//     the last decision; the "Player" node hit first: visible (green line)
//     and lastPlayerPosition noted; anything else first: not visible (red).
// The outputs (isPlayerVisible, lastPlayerPosition) live in KitVision, where
// the kit's enemies read them.

#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"
#include "platform/kits/KitCombatLinks.h"

class NPCVision : public engine::Copyable<NPCVision, engine::KitVision> {
public:
    float visibilityCheckInterval = 0.1f;  // scaled seconds; read once, at start
    float FOV = 100.0f;                    // full cone angle, degrees
    float detectionRange = 30.0f;          // metres
    engine::Ref<engine::SceneNode> player;

    void start() override;
    // One check; the loop calls it.
    void check();

private:
    engine::TimedSequence checkLoop(double interval);
};
