// "LevelSelection": thirty level buttons in three rows, one per group, each
// with its padlock; a pick slides the start panel up with that level's
// preview. Its layout and links are data/scenes/LevelSelection.json;
// LevelSelection and the level texts are the behaviour.

#include "content/SceneNames.h"
#include "content/Scenes.h"
#include "content/scenes/ScreenBuilder.h"
#include "content/scenes/ScreenLibrary.h"

namespace content {

void buildLevelSelection(engine::World& world) {
    addAdsFront(world);
    buildScreen(world, screen(kLevelSelection), screenComponents());
}

}  // namespace content
