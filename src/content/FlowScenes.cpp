// The light scenes around the level: the splash and the loading screen, both
// from their screen files.

#include "content/SceneNames.h"
#include "content/Scenes.h"
#include "content/scenes/ScreenBuilder.h"
#include "content/scenes/ScreenLibrary.h"

namespace content {

void buildSplash(engine::World& world) {
    addAdsFront(world);
    buildScreen(world, screen(kSplash), screenComponents());
}

void buildLoadingScene(engine::World& world) {
    addAdsFront(world);
    buildScreen(world, screen(kLoadingScene), screenComponents());
}

}  // namespace content
