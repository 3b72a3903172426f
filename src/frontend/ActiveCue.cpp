/*
 * Mirrors the active state of one node onto other nodes and a tint. The state is polled, on enable
 * and then every frame, so the watched node needs no knowledge of its followers.
 */
#include "frontend/ActiveCue.h"

#include "platform/core/SceneNode.h"
#include "platform/ui/Image.h"

// Only watched is required, because refresh() reads it without a null test; empty lists and an
// unset tint are skipped.
const engine::Linkable<ActiveCue> ActiveCue::links{
    {engine::field("watched", &ActiveCue::watched, engine::Need::Required),
     engine::field("whenActive", &ActiveCue::whenActive), engine::field("whenInactive", &ActiveCue::whenInactive),
     engine::field("tint", &ActiveCue::tint), engine::field("activeColor", &ActiveCue::activeColor),
     engine::field("inactiveColor", &ActiveCue::inactiveColor)},
    {}};

void ActiveCue::refresh() {
    const bool on = watched->activeInHierarchy();
    for (auto& n : whenActive) n->setActive(on);
    for (auto& n : whenInactive) n->setActive(!on);
    if (tint) tint->color = on ? activeColor : inactiveColor;
}
