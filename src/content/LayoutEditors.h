#pragma once
// The layout editor's eleven draggable copies of the on-screen controls, on a
// customisation panel (the level's and the menu's). Each copy is its own
// control node, drawn as the control it stands for (its pictures, size and
// opacity): dragging it moves it, stores its place and moves the real
// control of a running level on the next frame. Beside them the tools: the
// picked control's size and opacity sliders, the left-handed preset and
// the reset.

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"

namespace content {

// Adds under `panel`: "ResetLayout" and "LeftHanded" (buttons), "Tuning"
// (the LayoutTuning with "Picked", and "Sliders" holding the "Size" and
// "Opacity" tracks with their captions and values), the editors named after
// the controls ("Fire", "Zoom", ...), and "PickedMark" round the picked one.
void buildLayoutEditors(engine::World& world, engine::SceneNode& panel);

}  // namespace content
