/*
 * Turns the node by turnSpeed times direction on each update, taking X, Y and Z in turn.
 */
#include "level/WheelMover.h"

#include "platform/core/SceneNode.h"

void WheelMover::update() {
    const float step = turnSpeed * direction;
    if (X) node().rotateLocal({1.0f, 0.0f, 0.0f}, step);
    if (Y) node().rotateLocal({0.0f, 1.0f, 0.0f}, step);
    if (Z) node().rotateLocal({0.0f, 0.0f, 1.0f}, step);
}
