#pragma once
// The layout editor's eleven draggable copies of the on-screen controls, on a
// customisation panel (the level's and the menu's). Each copy is its own
// control node: dragging it moves it, stores its place and moves the real
// control of a running level on the next frame.

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"

namespace content {

// Adds the editors under `panel`, named after the controls ("Fire", "Zoom", ...),
// and the "Reset layout" button ("ResetLayout") that puts them all back.
void buildLayoutEditors(engine::World& world, engine::SceneNode& panel);

}  // namespace content
