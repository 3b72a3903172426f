#include "controls/HandedSide.h"

#include "controls/LayoutControls.h"
#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/ui/SafeArea.h"

void HandedSide::follow() {
    const bool left = control_layout::leftHanded(world().store());
    const bool standsLeft = leftSide_.value_or(false);
    leftSide_ = left;
    if (left == standsLeft) return;
    // An anchored piece changes its edge too, so the layout keeps it on its new side.
    if (auto* anchor = node().getComponent<engine::SafeAreaAnchor>()) anchor->mirror(engine::layoutAreaOf(world()));
    else node().setPosition(control_layout::mirrored(world(), node().position()));
}
