#pragma once
// The one mechanism behind the layout editor's eleven editors (`_Drag`) and
// eleven appliers (`_Drop`), LayoutControls.h declares the 22 classes.
//
// Each control has a family of stored keys: three floats, its key word
// followed by X, Y and Z (its world position in screen pixels when last
// dragged, less its anchor's shift: the place on the authored 1280x720
// screen, relative to the edge the control keeps to), and the flag
// "Customized<n>", which holds "true" once it has been dragged. Beside them,
// its look: <word>Size and <word>Opacity, floats that multiply the size and
// the opacity its scene gave it. Nothing is cached: every editor and applier
// re-reads its family at start and every frame, which is how a drag or a
// slider on one component reaches every other component of the same control
// on the next frame.
//
// A stored place is used as far as it is sound, and never rewritten: a
// coordinate that is not finite gives way to the control's authored one, and
// the control is kept whole on the reference screen (a store from a damaged
// device or another screen must not leave a control out of reach). A stored
// look is held to its range the same way; absent, it reads as authored.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"
#include "progress/PlayerSettings.h"

#include <glm/vec3.hpp>

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Image;
class PrefsStore;
class World;
}  // namespace engine

namespace control_layout {

inline constexpr std::string_view kCustomized = "true";

// Multiples of the authored size and opacity: a thumb must still find and
// hit the control at the small end, and see the scene past it at the faint one.
inline constexpr SettingRange kSize{0.6f, 1.6f, 1.0f, 0.05f, false};
inline constexpr SettingRange kOpacity{0.3f, 1.0f, 1.0f, 0.05f, true};

struct Keys {
    std::string_view x;
    std::string_view y;
    std::string_view z;
    std::string_view flag;
    std::string_view size;
    std::string_view opacity;
};

using Position = std::array<float, 3>;

struct Look {
    float size = kSize.byDefault;
    float opacity = kOpacity.byDefault;
};

// The control's look as stored: each value its default when absent or not
// finite, else held to its range.
Look storedLook(const engine::PrefsStore& store, const Keys& keys);

// What the control's scene gave it, noted at the first re-application: its
// place, its scale and the alpha of every image on it and under it.
struct Authored {
    std::optional<glm::vec3> place;
    glm::vec3 scale{1.0f};
    std::vector<std::pair<engine::Ref<engine::Image>, float>> alphas;
    bool nudged = false;  // moved off `place` to keep it whole while enlarged
};

// Re-application. First the stored look: the control's scale and its
// images' alphas, as multiples of the authored ones. Then ButtonPosition
// becomes zeros; unless the flag reads exactly "true" the control keeps its
// place (only kept whole on the screen while enlarged). Otherwise, when
// `logFlag`, the flag's value goes to the log at debug level (a line per
// frame); then the stored (x, y, z), absent keys reading 0, go to
// ButtonPosition as read, and the control is put there, within the rules above.
void reapply(engine::Component& self, engine::SceneNode& control, Position& ButtonPosition, const Keys& keys,
             bool logFlag, Authored& authored);

// A drag event on the editor: its own node goes to the pointer of that drag
// (z = 0), kept whole on the screen, the flag is written "true", then the
// control node's world position is read into ButtonPosition and written to
// x, y and z in order.
void drag(engine::Component& self, engine::SceneNode& control, Position& ButtonPosition, const Keys& keys,
          const engine::PointerEvent& event);

// Writes a place as a drag does: the flag "true", then x, y and z.
void storePlace(engine::PrefsStore& store, const Keys& keys, glm::vec3 place);

// Puts the control back where its scene put it, if it has been applied.
void restorePlace(engine::SceneNode& control, Authored& authored);
// Gives it back its scene's size and opacity, if it has been applied.
void restoreLook(engine::SceneNode& control, const Authored& authored);

// `place` moved as little as needed for the node's whole rectangle to lie in
// the safe area of the reference screen (centred where it is larger than
// that); a node without a UiRect counts as a point.
glm::vec3 onScreen(const engine::SceneNode& node, glm::vec3 place);

// The same place on the other side of the screen as it is now shaped: left
// and right swapped.
glm::vec3 mirrored(const engine::World& world, glm::vec3 place);

// A stored place (relative to the control's anchor) where it stands on the
// screen now, and back.
glm::vec3 toScreen(const engine::SceneNode& control, glm::vec3 stored);
glm::vec3 toStored(const engine::SceneNode& control, glm::vec3 place);

// Removes the stored place of `keys` (the flag and the three coordinates).
void removePlace(engine::World& world, const Keys& keys);
// Removes its stored look (size and opacity).
void removeLook(engine::World& world, const Keys& keys);

// Notes what the scene gave the control, once.
void noteAuthored(const engine::SceneNode& control, Authored& authored);

}  // namespace control_layout
