// "MainMenu": the top bar, the main panel with its character, the shop and
// its three sub-panels, the weapon and character carousels over a small 3D
// stage, the daily chest, the missions screen with its three groups and the
// challenge pair, settings and the control editor, the info panel, the
// reward and failure popups, and the consent panel over everything. Its
// layout, stage and links are data/scenes/MainMenu.json; the components are
// the behaviour, and the control editor's copies of the touch controls come
// from the layout editors.

#include "content/LayoutEditors.h"
#include "content/SceneNames.h"
#include "content/Scenes.h"
#include "content/scenes/ScreenBuilder.h"
#include "content/scenes/ScreenLibrary.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/MusicTrack.h"
#include "platform/core/World.h"

#include <cassert>

namespace content {

void buildMainMenu(engine::World& world) {
    addAdsFront(world);
    buildScreen(world, screen(kMainMenu), screenComponents());
    // The menu's music plays on across scenes (the kept node); its on/off is
    // the settings' Music node being shown.
    world.findByName("MenuMusic")->addComponent<engine::MusicTrack>(engine::clips::kMusicMenu);
    world.findByPath("MainMenu/Music")->addComponent<engine::MusicSwitch>();
    engine::SceneNode* editors = world.findByName("MenuCanvas")->find("customizationPanel/Editors");
    assert(editors && "MainMenu.json holds the control editor's panel");
    buildLayoutEditors(world, *editors);
}

}  // namespace content
