#include "frontend/ActiveCue.h"

#include "platform/core/SceneNode.h"
#include "platform/ui/Image.h"

void ActiveCue::refresh() {
    const bool on = watched->activeInHierarchy();
    for (auto& n : whenActive) n->setActive(on);
    for (auto& n : whenInactive) n->setActive(!on);
    if (tint) tint->color = on ? activeColor : inactiveColor;
}
