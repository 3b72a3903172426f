#include "content/LayoutEditors.h"

#include "content/ControlPlaces.h"
#include "content/SceneNames.h"
#include "content/UiBuilder.h"
#include "content/scenes/ScreenBuilder.h"
#include "content/scenes/ScreenLibrary.h"
#include "controls/LayoutControls.h"
#include "platform/ui/Image.h"

using namespace engine;

namespace content {

namespace {
constexpr glm::vec4 kEditorColour{0.85f, 0.55f, 0.15f, 0.9f};
// Clear of every control's authored place and of both panels' titles and
// Save buttons, and not where the settings panels' "Controls" button was:
// a second tap on that must not wipe the layout.
constexpr glm::vec2 kResetCentre{640.0f, 440.0f};
constexpr glm::vec2 kResetSize{260.0f, 70.0f};

// The copy stands where the level's screen puts its control.
template <class Editor>
void editor(World& world, SceneNode& parent, std::size_t index, Ref<SceneNode> Editor::*field) {
    const LayoutControl& control = kLayoutControls[index];
    const ControlPlace place = authoredPlace(screen(kGamePlay), control);
    SceneNode& n = panel(world, parent, std::string(control.key), place.centre, place.size, kEditorColour);
    label(world, n, "Caption", std::string(control.caption), place.centre, place.size, 24);
    if (place.anchor) addAnchor(n, *place.anchor);
    (n.addComponent<Editor>().*field) = n;
}
}  // namespace

void buildLayoutEditors(World& world, SceneNode& parent) {
    // Made before the editors, so an editor dragged over it stays on top and can be taken again.
    button(world, parent, "ResetLayout", "Reset layout", kResetCentre, [&world] { control_layout::resetLayout(world); },
           kResetSize)
        .getComponent<Image>()
        ->color = colors::kWarning;
    // In kLayoutControls' order.
    editor(world, parent, 0, &Fire_Drag::Fire);
    editor(world, parent, 1, &Zoom_Drag::Zoom);
    editor(world, parent, 2, &GunChange_Drag::GunChange);
    editor(world, parent, 3, &GunPickup_Drag::GunPickup);
    editor(world, parent, 4, &GunDrop_Drag::GunDrop);
    editor(world, parent, 5, &Jump_Drag::Jump);
    editor(world, parent, 6, &Movement_Drag::Movement);
    editor(world, parent, 7, &Reload_Drag::Reload);
    editor(world, parent, 8, &Run_Drag::Run);
    editor(world, parent, 9, &Crouch_Drag::Crouch);
    editor(world, parent, 10, &Gernade_Drag::Gernade);
}

}  // namespace content
