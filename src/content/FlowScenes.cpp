// The light scenes around the level: splash, main menu, level selection and
// the loading screen.

#include "content/Scenes.h"
#include "content/UiBuilder.h"
#include "level/KeepAcrossScenes.h"
#include "level/LoadingScene.h"
#include "level/SplashScene.h"
#include "progress/DeductionMoney.h"

#include <fmt/format.h>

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

namespace {

// The shop's three panels, each with its price buttons and tabs to the others.
// A tab closes its own panel and opens the next in one tap, so no frame passes
// with none open: the wallet's flags of both stay set.
void buildShop(World& world, SceneNode& parent, DeductionMoney& wallet) {
    Ref<DeductionMoney> w = wallet;
    SceneNode& shop = world.createNode("Shop", &parent);
    struct Offer {
        const char* panel;
        const char* title;
        std::vector<int> prices;
    };
    const Offer offers[] = {
        {"GrenadesPanel", "Grenades", {10000, 7000, 5000}},
        {"HealthPanel", "Health kits", {10000, 7000, 5000}},
        {"GunPanel", "Weapons", {1000, 2000, 4000, 6000}},
    };
    std::vector<SceneNode*> panels;
    for (const Offer& offer : offers) {
        SceneNode& p = fullScreenPanel(world, shop, offer.panel);
        p.setActive(false);
        label(world, p, "Title", offer.title, {640.0f, 640.0f});
        float x = 640.0f - 150.0f * static_cast<float>(offer.prices.size() - 1);
        for (int price : offer.prices) {
            button(world, p, fmt::format("Buy{}", price), fmt::format("{}", price), {x, 420.0f},
                   [w, price] { w->DeductCoin(price); });
            x += 300.0f;
        }
        panels.push_back(&p);
    }
    wallet.GrenadesPanel = *panels[0];
    wallet.HealthPanel = *panels[1];
    wallet.GunPanel = *panels[2];
    for (std::size_t i = 0; i < panels.size(); ++i) {
        Ref<SceneNode> from = *panels[i];
        for (std::size_t j = 0; j < panels.size(); ++j) {
            if (i == j) continue;
            Ref<SceneNode> to = *panels[j];
            button(world, *panels[i], fmt::format("To{}", panels[j]->name()), panels[j]->name(),
                   {340.0f + 300.0f * static_cast<float>(j), 200.0f}, [from, to] {
                       from->setActive(false);
                       to->setActive(true);
                   });
        }
        Ref<SceneNode> self = *panels[i];
        button(world, *panels[i], "Close", "Close", {1180.0f, 660.0f}, [self] { self->setActive(false); },
               {140.0f, 60.0f});
    }
    Ref<SceneNode> grenades = *panels[0];
    Ref<SceneNode> health = *panels[1];
    Ref<SceneNode> guns = *panels[2];
    SceneNode& main = *parent.child("MainPanel");
    button(world, main, "GrenadeShop", "Grenades", {340.0f, 300.0f}, [grenades] { grenades->setActive(true); });
    button(world, main, "HealthShop", "Health", {640.0f, 300.0f}, [health] { health->setActive(true); });
    button(world, main, "WeaponShop", "Weapons", {940.0f, 300.0f}, [guns] { guns->setActive(true); });
    button(world, main, "WatchForCoins", "Free coins", {340.0f, 160.0f}, [w] { w->WatchAddforCoin(); });
    button(world, main, "WatchForHealth", "Free kit", {640.0f, 160.0f}, [w] { w->WatchAddforHealth(); });
    button(world, main, "WatchForGrenade", "Free grenade", {940.0f, 160.0f}, [w] { w->WatchAddforGrendae(); });
}

}  // namespace

void buildMainMenu(World& world) {
    addAdsFront(world);
    // Menu music plays on across scenes; the copy each return brings removes itself.
    world.createNode("MenuMusic").addComponent<KeepAcrossScenes>();
    SceneNode& ui = canvas(world, "MenuCanvas");
    SceneNode& main = fullScreenPanel(world, ui, "MainPanel");
    label(world, main, "Title", "Main Menu", {640.0f, 620.0f}, {800.0f, 100.0f}, 56);
    auto& wallet = world.createNode("Wallet").addComponent<DeductionMoney>();
    buildShop(world, ui, wallet);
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
