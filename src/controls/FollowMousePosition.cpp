/*
 * Copies the pointer position onto the node at each update, unclamped and unsmoothed.
 */
#include "controls/FollowMousePosition.h"

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

void FollowMousePosition::update() {
    const glm::vec2 p = world().input().pointerPosition();
    node().setPosition({p.x, p.y, 0.0f});
}
