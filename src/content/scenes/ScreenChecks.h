#pragma once
// Whether a screen holds together, beyond what reading each field checks:
// no two siblings (or roots) share a name, every piece that shows or takes
// presses has a place, a component comes at most once on a node and gets
// every field its declaration requires, and every link names a node of the
// screen that carries what the link wants (a component's field: the node or
// its component; a click: the component and one of its operations, with the
// argument the operation takes). The first fault throws DataFileError naming
// the file, the node and the field.

#include "content/DataFileError.h"
#include "content/scenes/ScreenData.h"

#include <set>
#include <string>

namespace content {

void checkScreen(const ScreenData& screen, const engine::ComponentRegistry& registry);

// The type names of the components building the node gives it, pieces
// included ("UiRect", "Text", ..., and "SceneNode" for the node itself);
// for a `model` piece, as built when the model loads.
std::set<std::string> typesOn(const NodeSpec& node);

}  // namespace content
