// The light scenes around the level: splash, main menu, level selection and
// the loading screen.

#include "content/Scenes.h"
#include "content/UiBuilder.h"
#include "level/KeepAcrossScenes.h"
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

void buildMainMenu(World& world) {
    addAdsFront(world);
    // Menu music plays on across scenes; the copy each return brings removes itself.
    world.createNode("MenuMusic").addComponent<KeepAcrossScenes>();
    SceneNode& ui = canvas(world, "MenuCanvas");
    SceneNode& main = fullScreenPanel(world, ui, "MainPanel");
    label(world, main, "Title", "Main Menu", {640.0f, 620.0f}, {800.0f, 100.0f}, 56);
}

void buildLevelSelection(World& world) {
    addAdsFront(world);
    SceneNode& ui = canvas(world, "LevelSelectionCanvas");
    SceneNode& screen = fullScreenPanel(world, ui, "LevelSelectionPanel");
    label(world, screen, "Title", "Select Level", {640.0f, 640.0f}, {800.0f, 80.0f}, 48);
}

void buildLoadingScene(World& world) {
    addAdsFront(world);
    SceneNode& ui = canvas(world, "LoadingCanvas");
    SceneNode& screen = fullScreenPanel(world, ui, "LoadingPanel");
    label(world, screen, "Loading", "Loading...", kScreenCentre);
    world.createNode("LoadingController").addComponent<LoadingScene>();
}

}  // namespace content
