#include "content/Scenes.h"

#include "ads/AdsManagers.h"
#include "content/SceneNames.h"
#include "frontend/GraphicsSettings.h"
#include "frontend/LevelSelection.h"
#include "frontend/VolumeSettings.h"
#include "platform/core/World.h"

namespace content {

namespace {

// The splash and loading screens start the busy indicator to cover the wait
// for the next scene; once any scene is built that wait is over.
engine::World::SceneBuilder endingTheWait(void (*build)(engine::World&)) {
    return [build](engine::World& world) {
        build(world);
        LevelSelection::stopDialog(world.device());
    };
}

}  // namespace

void registerScenes(engine::World& world) {
    world.addSystem(VolumeSettings::shared());
    world.addSystem(GraphicsSettings::shared());
    world.registerScene(std::string(kGate), endingTheWait(buildGate));
    world.registerScene(std::string(kSplash), endingTheWait(buildSplash));
    world.registerScene(std::string(kMainMenu), endingTheWait(buildMainMenu));
    world.registerScene(std::string(kLevelSelection), endingTheWait(buildLevelSelection));
    world.registerScene(std::string(kLoadingScene), endingTheWait(buildLoadingScene));
    world.registerScene(std::string(kGamePlay), endingTheWait(buildGamePlay));
}

void addAdsFront(engine::World& world) { world.createNode("AdsManager").addComponent<AdsManagers>(); }

}  // namespace content
