#include "content/LayoutEditors.h"

#include "content/ControlSpots.h"
#include "content/UiBuilder.h"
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

template <class Editor>
void editor(World& world, SceneNode& parent, ControlIndex index, Ref<SceneNode> Editor::*field) {
    const ControlSpot& spot = kControlSpots[index];
    SceneNode& n = panel(world, parent, spot.name, spot.centre, spot.size, kEditorColour);
    label(world, n, "Caption", spot.caption, spot.centre, spot.size, 24);
    (n.addComponent<Editor>().*field) = n;
}
}  // namespace

void buildLayoutEditors(World& world, SceneNode& parent) {
    // Made before the editors, so an editor dragged over it stays on top and can be taken again.
    button(world, parent, "ResetLayout", "Reset layout", kResetCentre, [&world] { control_layout::resetLayout(world); },
           kResetSize)
        .getComponent<Image>()
        ->color = colors::kWarning;
    editor(world, parent, kFire, &Fire_Drag::Fire);
    editor(world, parent, kZoom, &Zoom_Drag::Zoom);
    editor(world, parent, kGunChange, &GunChange_Drag::GunChange);
    editor(world, parent, kGunPickup, &GunPickup_Drag::GunPickup);
    editor(world, parent, kGunDrop, &GunDrop_Drag::GunDrop);
    editor(world, parent, kJump, &Jump_Drag::Jump);
    editor(world, parent, kMovement, &Movement_Drag::Movement);
    editor(world, parent, kReload, &Reload_Drag::Reload);
    editor(world, parent, kRun, &Run_Drag::Run);
    editor(world, parent, kCrouch, &Crouch_Drag::Crouch);
    editor(world, parent, kGernade, &Gernade_Drag::Gernade);
}

}  // namespace content
