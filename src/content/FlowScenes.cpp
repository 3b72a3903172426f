// The light scenes around the level: the splash and the loading screen.

#include "content/Scenes.h"
#include "content/UiBuilder.h"
#include "level/LoadingScene.h"
#include "level/SplashScene.h"

using namespace engine;

namespace content {

void buildSplash(World& world) {
    addAdsFront(world);
    SceneNode& ui = canvas(world, "SplashCanvas");
    SceneNode& screen = fullScreenPanel(world, ui, "Splash");
    label(world, screen, "Title", "STRIKE FORCE", kScreenCentre + glm::vec2(0.0f, 80.0f), {800.0f, 120.0f}, 72);
    label(world, screen, "Loading", "Loading...", kScreenCentre - glm::vec2(0.0f, 120.0f));
    world.createNode("SplashController").addComponent<SplashScene>();
}

void buildLoadingScene(World& world) {
    addAdsFront(world);
    SceneNode& ui = canvas(world, "LoadingCanvas");
    SceneNode& screen = fullScreenPanel(world, ui, "LoadingPanel");
    label(world, screen, "Loading", "Loading...", kScreenCentre);
    world.createNode("LoadingController").addComponent<LoadingScene>();
}

}  // namespace content
