#pragma once
// The one mechanism behind the layout editor's eleven editors (`_Drag`) and
// eleven appliers (`_Drop`), LayoutControls.h declares the 22 classes.
//
// Each control has a family of stored keys: three floats, its key word
// followed by X, Y and Z (its world position in screen pixels when last
// dragged), and the flag "Customized<n>", which holds "true" once it has
// been dragged. Nothing is cached: every editor and applier re-reads its
// family at start and every frame, which is how a drag on one component
// reaches every other component of the same control on the next frame.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

#include <array>
#include <string_view>

namespace control_layout {

inline constexpr std::string_view kCustomized = "true";

struct Keys {
    std::string_view x;
    std::string_view y;
    std::string_view z;
    std::string_view flag;
};

using Position = std::array<float, 3>;

// Re-application. ButtonPosition becomes zeros; unless the flag reads
// exactly "true" the control keeps its place. Otherwise, when `logFlag`,
// the flag's value goes to the log as a line; then the control is put at
// the stored (x, y, z), absent keys reading 0.
void reapply(engine::Component& self, engine::SceneNode& control, Position& ButtonPosition, const Keys& keys,
             bool logFlag);

// A drag event on the editor: its own node goes to the primary pointer
// (z = 0), the flag is written "true", then the control node's world
// position is read into ButtonPosition and written to x, y and z in order.
void drag(engine::Component& self, engine::SceneNode& control, Position& ButtonPosition, const Keys& keys);

}  // namespace control_layout
