#include "controls/HandedSide.h"

#include "controls/LayoutControls.h"
#include "platform/core/SceneNode.h"
#include "platform/core/World.h"

void HandedSide::follow() {
    const bool left = control_layout::leftHanded(world().store());
    const bool standsLeft = leftSide_.value_or(false);
    leftSide_ = left;
    if (left != standsLeft) node().setPosition(control_layout::mirrored(node().position()));
}
