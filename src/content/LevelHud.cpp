/*
 * Loads the level's screen and turns its named nodes into typed pointers, then ties the player and
 * its grenade to the controls. Each lookup throws ContentError when a node or component is absent,
 * so a screen that lost a name stops the build here and not later as a null pointer in play.
 * Controller and HUD are separate roots of the screen; the panels are reached by paths below the
 * HUD.
 */
#include "content/LevelHud.h"

#include "content/LayoutEditors.h"
#include "content/SceneNames.h"
#include "content/scenes/ScreenBuilder.h"
#include "content/scenes/ScreenLibrary.h"
#include "level/GameManager.h"
#include "level/ScoreScript.h"
#include "level/Statistics.h"
#include "platform/kits/KitPlayer.h"
#include "platform/kits/KitWeaponBehavior.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <string_view>

using namespace engine;

namespace content {

namespace {

SceneNode& rootNamed(const std::vector<SceneNode*>& roots, std::string_view name) {
    // Compares the roots themselves, not their children; the first match wins.
    for (SceneNode* r : roots)
        if (r->name() == name) return *r;
    throw ContentError(fmt::format("the level's screen has no \"{}\"", name));
}

SceneNode& nodeAt(SceneNode& from, std::string_view path) {
    SceneNode* n = from.find(path);
    if (!n) throw ContentError(fmt::format("the level's screen has no \"{}/{}\"", from.name(), path));
    return *n;
}

// An empty path means the node itself. The error names the node's full path and the missing type,
// which is what someone editing the screen needs.
template <class T>
T& onNode(SceneNode& node, std::string_view path = {}) {
    SceneNode& n = path.empty() ? node : nodeAt(node, path);
    T* c = n.getComponent<T>();
    if (!c) throw ContentError(fmt::format("\"{}\" of the level's screen has no {}", n.path(), className<T>()));
    return *c;
}

}  // namespace

LevelHud buildLevelHud(World& world, KitPlayer& player, KitWeaponBehavior& grenade) {
    const std::vector<SceneNode*> roots = buildScreen(world, screen(kGamePlay), screenComponents());
    SceneNode& controller = rootNamed(roots, "GameController");
    SceneNode& ui = rootNamed(roots, "HUD");
    SceneNode& play = nodeAt(ui, "GamePlayPanel");

    LevelHud hud;
    hud.controller = &onNode<GameManager>(controller);
    hud.coins = &onNode<ScoreScript>(controller);
    hud.stats = &onNode<Statistics>(controller);
    hud.canvas = &ui;
    hud.lookArea = &nodeAt(ui, "LookArea");
    hud.playPanel = &play;
    hud.enemyCount = &onNode<Text>(play, "EnemyCount");
    hud.pauseButton = &onNode<Button>(play, "PauseButton");
    hud.healthButton = &onNode<Button>(play, "HealthButton");
    hud.grenadeButton = &nodeAt(play, "GrenadeButton");

    // The click handlers run long after this function has returned, so they capture Ref copies by
    // value instead of the reference parameters.
    Ref<KitPlayer> p = player;
    Ref<KitWeaponBehavior> g = grenade;
    hud.healthButton->onClick.add([p] { p->useHealthKit(); });
    onNode<Button>(*hud.grenadeButton).onClick.add([g] { g->throwGrenade(); });
    player.HealthBar = onNode<Image>(play, "HealthBar");
    player.TotalHealthLefts = onNode<Text>(play, "HealthKits");
    player.TotalHealth = onNode<Text>(play, "Stats/Health");
    // The same health figure appears on three panels, so the player gets a label for each one.
    player.TotalHealth1 = onNode<Text>(ui, "GameOverPanel/Health");
    player.TotalHealth2 = onNode<Text>(ui, "LevelCompletePanel/Health");

    // The editor's copies stand where the controls do; the touch controls own their layout.
    buildLayoutEditors(world, nodeAt(ui, "CustomizationPanel"));
    return hud;
}

}  // namespace content
