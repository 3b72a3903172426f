#include "content/Scenes.h"

#include "ads/AdsManagers.h"
#include "content/SceneNames.h"
#include "platform/core/World.h"

namespace content {

void registerScenes(engine::World& world) {
    world.registerScene(std::string(kGate), buildGate);
    world.registerScene(std::string(kSplash), buildSplash);
    world.registerScene(std::string(kMainMenu), buildMainMenu);
    world.registerScene(std::string(kLevelSelection), buildLevelSelection);
    world.registerScene(std::string(kLoadingScene), buildLoadingScene);
    world.registerScene(std::string(kGamePlay), buildGamePlay);
}

void addAdsFront(engine::World& world) { world.createNode("AdsManager").addComponent<AdsManagers>(); }

}  // namespace content
