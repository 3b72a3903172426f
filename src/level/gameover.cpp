/*
 * Reports a fall to the GameManager when a collider tagged Player enters the trigger.
 */
#include "level/gameover.h"

#include "level/GameManager.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Collider.h"

void gameover::onTriggerEnter(engine::Collider& other) {
    if (other.node().compareTag(kPlayerTag)) GameManager::instance->GameOver(LossCause::Fell);
}
