/*
 * Runs the bound action when the player enters the volume.
 */
#include "level/PlayerTrigger.h"

#include "platform/core/SceneNode.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void PlayerTrigger::onTriggerEnter(engine::Collider& other) {
    const engine::Rigidbody* body = other.attachedRigidbody();
    // With a rigidbody, its node is the one checked, so a collider on a child still counts as the
    // player.
    const engine::SceneNode& who = body ? body->node() : other.node();
    if (!who.compareTag(kPlayerTag) || (fired && !repeat) || !isActiveAndEnabled()) return;
    fired = true;
    if (onPlayerEnter) onPlayerEnter();
}
