// "Gate": the sum question a player answers once before the game opens.
// Its layout and links are data/scenes/Gate.json; CheckControl is the behaviour.

#include "content/SceneNames.h"
#include "content/Scenes.h"
#include "content/scenes/ScreenBuilder.h"
#include "content/scenes/ScreenLibrary.h"

namespace content {

void buildGate(engine::World& world) {
    addAdsFront(world);
    buildScreen(world, screen(kGate), screenComponents());
}

}  // namespace content
