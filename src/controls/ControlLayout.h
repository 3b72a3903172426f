#pragma once
// The one mechanism behind the layout editor's eleven editors (`_Drag`) and
// eleven appliers (`_Drop`), LayoutControls.h declares the 22 classes.
//
// Each control has a family of stored keys: three floats, its key word
// followed by X, Y and Z (its world position in screen pixels when last
// dragged, less its anchor's shift: the place on the authored 1280x720
// screen, relative to the edge the control keeps to), and the flag "Customized<n>", which holds "true" once it has
// been dragged. Nothing is cached: every editor and applier re-reads its
// family at start and every frame, which is how a drag on one component
// reaches every other component of the same control on the next frame.
//
// A stored place is used as far as it is sound, and never rewritten: a
// coordinate that is not finite gives way to the control's authored one, and
// the control is kept whole on the reference screen (a store from a damaged
// device or another screen must not leave a control out of reach).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

#include <glm/vec3.hpp>

#include <array>
#include <optional>
#include <string_view>

namespace engine {
class World;
}

namespace control_layout {

inline constexpr std::string_view kCustomized = "true";

struct Keys {
    std::string_view x;
    std::string_view y;
    std::string_view z;
    std::string_view flag;
};

using Position = std::array<float, 3>;

// Where the control was put by its scene, noted at the first re-application.
struct Authored {
    std::optional<glm::vec3> place;
};

// Re-application. ButtonPosition becomes zeros; unless the flag reads
// exactly "true" the control keeps its place. Otherwise, when `logFlag`,
// the flag's value goes to the log at debug level (a line per frame); then
// the stored (x, y, z), absent keys reading 0, go to ButtonPosition as read,
// and the control is put there, within the rules above.
void reapply(engine::Component& self, engine::SceneNode& control, Position& ButtonPosition, const Keys& keys,
             bool logFlag, Authored& authored);

// A drag event on the editor: its own node goes to the pointer of that drag
// (z = 0), kept whole on the screen, the flag is written "true", then the
// control node's world position is read into ButtonPosition and written to
// x, y and z in order.
void drag(engine::Component& self, engine::SceneNode& control, Position& ButtonPosition, const Keys& keys,
          const engine::PointerEvent& event);

// Puts the control back where its scene put it, if it has been applied.
void restore(engine::SceneNode& control, const Authored& authored);

// `place` moved as little as needed for the node's whole rectangle to lie in
// the safe area of the reference screen (centred where it is larger than
// that); a node without a UiRect counts as a point.
glm::vec3 onScreen(const engine::SceneNode& node, glm::vec3 place);

// Removes the stored keys of `keys` (the flag and the three coordinates).
void removeKeys(engine::World& world, const Keys& keys);

}  // namespace control_layout
