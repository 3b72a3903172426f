// "MainMenu": the top bar, the main panel with its character, the shop and
// its three sub-panels, the weapon and character carousels over a small 3D
// stage, the daily chest, the missions screen with its three groups and the
// challenge pair, settings and the control editor, the info panel, the
// reward and failure popups, and the consent panel over everything.
//
// Layout: a 1280x720 reference screen; the ad banner and the top bar take
// the top 162 pixels, panels use the 558 below. 3D models hang under the panel that
// shows them, placed in world metres in front of the model camera.

#include "content/LevelTable.h"
#include "content/Scenes.h"
#include "content/LayoutEditors.h"
#include "content/UiBuilder.h"
#include "content/weapons/WeaponTable.h"
#include "frontend/ActiveCue.h"
#include "frontend/CameraRotator.h"
#include "frontend/CarouselMarks.h"
#include "frontend/DailyReward.h"
#include "frontend/MainMenuUI.h"
#include "frontend/MissionLevelsInOutAnimations.h"
#include "frontend/MissionUI.h"
#include "frontend/PrivacyPolicy.h"
#include "frontend/PlayVoice.h"
#include "frontend/PriceTag.h"
#include "frontend/StoredCountLabel.h"
#include "frontend/VoiceLine.h"
#include "frontend/WelcomeLine.h"
#include "frontend/textscript.h"
#include "level/KeepAcrossScenes.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/MusicTrack.h"
#include "platform/render/Camera.h"
#include "platform/render/Primitive.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "progress/DeductionMoney.h"
#include "progress/StoreKeys.h"

#include <fmt/format.h>

#include <array>

using namespace engine;

namespace content {

namespace {

// The ad banner takes the top 90 pixels; the top bar sits under it.
constexpr float kBannerSpace = 90.0f;
constexpr float kTopBarHeight = 72.0f;
constexpr float kTopBarY = kScreenSize.y - kBannerSpace - kTopBarHeight * 0.5f;
constexpr glm::vec4 kTopBar{0.05f, 0.06f, 0.09f, 0.95f};
constexpr glm::vec4 kCard{0.12f, 0.15f, 0.21f, 0.96f};
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.7f};
constexpr glm::vec4 kGold{0.96f, 0.78f, 0.25f, 1.0f};
constexpr glm::vec4 kGreen{0.2f, 0.65f, 0.3f, 1.0f};
constexpr glm::vec4 kOrange{0.85f, 0.45f, 0.15f, 1.0f};
constexpr glm::vec4 kLockGrey{0.55f, 0.58f, 0.62f, 1.0f};
constexpr glm::vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};
// A choice in force (the open shop tab, the music option) against the others.
constexpr glm::vec4 kChosen{0.2f, 0.45f, 0.8f, 1.0f};
constexpr glm::vec4 kNotChosen{0.14f, 0.2f, 0.3f, 1.0f};
constexpr glm::vec4 kDotDim{0.35f, 0.38f, 0.42f, 1.0f};
// A buy button short of coins, which offers the coin video instead.
constexpr glm::vec4 kShort = kOrange;
constexpr const char* kShortCaption = "Not enough coins\nWatch video +1000";
constexpr int kShortCaptionSize = 20;
// Where the model camera looks: the stage's centre, metres.
constexpr glm::vec3 kCameraAt{0.0f, 1.3f, 6.5f};
constexpr float kCameraPitch = -4.0f;  // degrees
constexpr glm::vec3 kWeaponStage{-1.3f, 0.8f, 1.0f};
constexpr float kWeaponScale = 1.8f;
constexpr float kMenuChestWait = 86'400'000.0f;  // a day, in milliseconds
constexpr float kGreetingSeconds = 3.0f;          // the welcome line shows this long
constexpr float kGreetingVoiceDelay = 0.5f;       // seconds before the radio call
constexpr float kCarouselDotsY = 110.0f;          // over the arrows' row, clear of the greeting
constexpr int kChallengeHeadSize = 24;            // "Weekly challenge" fits its 260-pixel toggle

Text& textOf(SceneNode& n) { return *n.getComponent<Text>(); }

SceneNode& image(World& world, SceneNode& parent, std::string name, std::string_view picture, glm::vec2 centre,
                 glm::vec2 size, glm::vec4 tint = {1.0f, 1.0f, 1.0f, 1.0f}) {
    SceneNode& n = panel(world, parent, std::move(name), centre, size, tint);
    n.getComponent<Image>()->picture = std::string(picture);
    n.getComponent<UiRect>()->raycastTarget = false;
    return n;
}

SceneNode& leftLabel(World& world, SceneNode& parent, std::string name, std::string text, glm::vec2 centre,
                     glm::vec2 size, int fontSize) {
    SceneNode& n = label(world, parent, std::move(name), std::move(text), centre, size, fontSize);
    n.getComponent<Text>()->alignment = TextAlignment::Left;
    return n;
}

// A panel that holds the screen while it is open: a full-screen dim that takes
// every press, so nothing of the menu behind it reacts, and its card.
SceneNode& modal(World& world, SceneNode& parent, std::string name, glm::vec2 centre, glm::vec2 size) {
    SceneNode& dim = fullScreenPanel(world, parent, std::move(name), kDim);
    panel(world, dim, "Card", centre, size, kCard);
    return dim;
}

// An empty grouping node at the reference screen's origin.
SceneNode& group(World& world, SceneNode& parent, std::string name, bool active = true) {
    SceneNode& n = world.createNode(std::move(name), &parent);
    n.setActive(active);
    return n;
}

// A grouping node for 3D models under a UI panel, placed in world metres.
SceneNode& stage(World& world, SceneNode& parent, std::string name, glm::vec3 at) {
    SceneNode& n = world.createNode(std::move(name), &parent);
    n.setPosition(at);
    return n;
}

void box(World& world, SceneNode& parent, std::string name, glm::vec3 at, glm::vec3 size, glm::vec4 colour) {
    SceneNode& n = world.createNode(std::move(name), &parent);
    n.setLocalPosition(at);
    n.addComponent<Primitive>(PrimitiveShape::Box, size, colour);
}

// A button that lights while `watched` is shown and dims otherwise.
void markWhileShown(SceneNode& button, SceneNode& watched, bool lit = true) {
    auto& cue = button.addComponent<ActiveCue>();
    cue.watched = watched;
    cue.tint = *button.getComponent<Image>();
    cue.activeColor = lit ? kChosen : kNotChosen;
    cue.inactiveColor = lit ? kNotChosen : kChosen;
}

// A buy button for a price: it says when the coins do not reach, and then
// offers the coin video.
SceneNode& buyButton(World& world, SceneNode& parent, std::string name, std::string caption, glm::vec2 centre,
                     glm::vec2 size, int price, DeductionMoney& wallet) {
    auto tagRef = std::make_shared<Ref<PriceTag>>();
    SceneNode& b = button(world, parent, std::move(name), caption, centre, [tagRef] { (*tagRef)->Buy(); }, size);
    auto& tag = b.addComponent<PriceTag>();
    *tagRef = tag;
    tag.price = price;
    tag.buyCaption = std::move(caption);
    tag.shortCaption = kShortCaption;
    tag.buyColor = kGreen;
    tag.shortColor = kShort;
    tag.caption = *b.find("Caption")->getComponent<Text>();
    tag.shortFontSize = kShortCaptionSize;
    tag.face = *b.getComponent<Image>();
    tag.wallet = wallet;
    return b;
}

// A row of dots under a carousel and its arrows' ends.
void carouselMarks(World& world, SceneNode& parent, std::vector<Ref<SceneNode>> items, SceneNode& previous,
                   SceneNode& next, glm::vec2 centre) {
    constexpr float kDotPitch = 30.0f;
    constexpr glm::vec2 kDot{16.0f, 16.0f};
    SceneNode& row = world.createNode("CarouselDots", &parent);
    auto& marks = row.addComponent<CarouselMarks>();
    const float first = centre.x - kDotPitch * 0.5f * static_cast<float>(items.size() - 1);
    for (std::size_t k = 0; k < items.size(); ++k) {
        SceneNode& dot = panel(world, row, fmt::format("Dot{}", k + 1),
                               {first + kDotPitch * static_cast<float>(k), centre.y}, kDot, kDotDim);
        dot.getComponent<UiRect>()->raycastTarget = false;
        marks.dots.push_back(*dot.getComponent<Image>());
    }
    marks.items = std::move(items);
    marks.previous = *previous.getComponent<Button>();
    marks.next = *next.getComponent<Button>();
    marks.litColor = kGold;
    marks.dimColor = kDotDim;
}

// ---- 3D models ----

struct GunLook {
    const char* name;
    float length;   // body, metres
    float barrel;   // metres beyond the body
    glm::vec4 colour;
    bool scope;
};

SceneNode& gunModel(World& world, SceneNode& parent, const GunLook& g) {
    SceneNode& gun = world.createNode(g.name, &parent);
    const glm::vec4 dark{0.15f, 0.15f, 0.17f, 1.0f};
    box(world, gun, "Body", {0.0f, 0.0f, 0.0f}, {g.length, 0.22f, 0.12f}, g.colour);
    box(world, gun, "Barrel", {g.length * 0.5f + g.barrel * 0.5f, 0.04f, 0.0f}, {g.barrel, 0.06f, 0.06f}, dark);
    box(world, gun, "Grip", {-g.length * 0.15f, -0.2f, 0.0f}, {0.1f, 0.28f, 0.1f}, dark);
    box(world, gun, "Magazine", {g.length * 0.12f, -0.22f, 0.0f}, {0.12f, 0.3f, 0.08f}, dark);
    if (g.length > 0.5f) box(world, gun, "Stock", {-g.length * 0.5f - 0.15f, -0.03f, 0.0f}, {0.3f, 0.18f, 0.1f}, g.colour);
    if (g.scope) box(world, gun, "Scope", {0.0f, 0.18f, 0.0f}, {0.45f, 0.1f, 0.1f}, dark);
    return gun;
}

SceneNode& characterModel(World& world, SceneNode& parent, std::string name, glm::vec3 at, glm::vec4 uniform,
                          glm::vec4 gear) {
    SceneNode& c = world.createNode(std::move(name), &parent);
    c.setLocalPosition(at);
    const glm::vec4 skin{0.86f, 0.68f, 0.55f, 1.0f};
    SceneNode& body = world.createNode("Body", &c);
    body.setLocalPosition({0.0f, 0.95f, 0.0f});
    body.addComponent<Primitive>(PrimitiveShape::Capsule, glm::vec3(0.55f, 1.3f, 0.55f), uniform);
    SceneNode& head = world.createNode("Head", &c);
    head.setLocalPosition({0.0f, 1.85f, 0.0f});
    head.addComponent<Primitive>(PrimitiveShape::Sphere, glm::vec3(0.36f), skin);
    box(world, c, "Helmet", {0.0f, 2.0f, 0.0f}, {0.42f, 0.14f, 0.42f}, gear);
    box(world, c, "Vest", {0.0f, 1.15f, 0.12f}, {0.5f, 0.5f, 0.4f}, gear);
    return c;
}

// ---- the top bar ----

struct TopBar {
    SceneNode* bar;
    SceneNode* back;
    SceneNode* back1;
    SceneNode* info;
    SceneNode* settings;
};

TopBar buildTopBar(World& world, SceneNode& ui, MainMenuUI& menu, Ref<MainMenuUI> m) {
    SceneNode& bar = panel(world, ui, "UpperPannel", {640.0f, kTopBarY}, {kScreenSize.x, kTopBarHeight}, kTopBar);
    TopBar out{&bar, nullptr, nullptr, nullptr, nullptr};
    out.back = &button(world, bar, "BackBTForMainMenu", "Back", {90.0f, kTopBarY},
                       [m] { m->ShopBacktoMainMenuPan1(); }, {140.0f, 56.0f});
    out.back1 = &button(world, bar, "BackBTForMainMenu1", "Back", {90.0f, kTopBarY},
                        [m] { m->ShopBacktoMainMenuPan1(); }, {140.0f, 56.0f});
    out.back1->setActive(false);
    out.info = &button(world, bar, "iInfoButton", "i", {60.0f, kTopBarY}, [m] { m->iInfoPanOn(); }, {56.0f, 56.0f});
    out.settings = &button(world, bar, "SettingButton", "Settings", {260.0f, kTopBarY}, [m] { m->SettingOn(); },
                           {150.0f, 56.0f}, ClickSound::Operation);

    struct Counter {
        const char* icon;
        const char* name;
        float x;
        glm::vec4 tint;
    };
    const Counter counters[] = {
        {"coin", "TotalCoins", 820.0f, kGold},
        {"grenade", "TotalGrenades", 1000.0f, {0.55f, 0.75f, 0.45f, 1.0f}},
        {"health", "TotalHealth", 1160.0f, {0.95f, 0.35f, 0.35f, 1.0f}},
    };
    for (const Counter& c : counters) {
        image(world, bar, fmt::format("{}Icon", c.name), c.icon, {c.x - 50.0f, kTopBarY}, {44.0f, 44.0f}, c.tint);
        SceneNode& value = leftLabel(world, bar, c.name, "0", {c.x + 30.0f, kTopBarY}, {120.0f, 50.0f}, 30);
        if (std::string_view(c.name) == "TotalCoins") menu.TotalCoins = textOf(value);
        if (std::string_view(c.name) == "TotalGrenades") menu.TotalGrenades = textOf(value);
        if (std::string_view(c.name) == "TotalHealth") menu.TotalHealth = textOf(value);
    }
    return out;
}

// ---- the main panel ----

void buildMainPanel(World& world, SceneNode& ui, MainMenuUI& menu, Ref<MainMenuUI> m) {
    SceneNode& main = panel(world, ui, "MainmenuPanel", {640.0f, 279.0f}, {1280.0f, 558.0f}, kClear);
    menu.MainmenuPanel = main;
    // Over the left column, clear of the soldier in the middle.
    leftLabel(world, main, "Title", "STRIKE FORCE", {360.0f, 508.0f}, {600.0f, 80.0f}, 52);

    // Left column: where to go.
    menu.PlayButton = button(world, main, "PlayButton", "PLAY", {200.0f, 420.0f}, [m] { m->btn_Play(); },
                             {280.0f, 90.0f}, ClickSound::Operation);
    menu.PlayButton->getComponent<Image>()->color = kGreen;
    struct Entry {
        const char* name;
        const char* caption;
        std::function<void()> action;
    };
    const Entry left[] = {
        {"MissionsButton", "Missions", [m] { m->EliteMissionPan(); }},
        {"ShopButton", "Shop", [m] { m->ShopPan(); }},
        {"WeaponsButton", "Weapons", [m] { m->InventoryPan(); }},
        {"CharactersButton", "Characters", [m] { m->SelectTeamPan(); }},
        {"DailyBonusButton", "Daily Bonus", [m] { m->DailyBonusPan(); }},
    };
    float y = 330.0f;
    for (const Entry& e : left) {
        button(world, main, e.name, e.caption, {200.0f, y}, e.action, {280.0f, 58.0f});
        y -= 70.0f;
    }
    // Right column: the outside world.
    // Rate Us and More Games sound their own click.
    const Entry right[] = {
        {"RateButton", "Rate Us", [m] { m->btn_rate_Now(); }},
        {"MoreGamesButton", "More Games", [m] { m->btn_More_Fun(); }},
        {"ExitButton", "Exit", [m] { m->Exit(); }},
    };
    y = 330.0f;
    for (const Entry& e : right) {
        const bool ownClick = std::string_view(e.name) != "ExitButton";
        button(world, main, e.name, e.caption, {1080.0f, y}, e.action, {240.0f, 58.0f},
               ownClick ? ClickSound::Operation : ClickSound::Button);
        y -= 80.0f;
    }
    // The chosen character stands in the middle.
    SceneNode& display = stage(world, main, "MainMenuCharacters", {0.0f, 0.0f, 0.0f});
    const std::array<glm::vec4, 3> uniforms = {{{0.3f, 0.38f, 0.22f, 1.0f}, {0.45f, 0.4f, 0.3f, 1.0f},
                                                {0.2f, 0.25f, 0.35f, 1.0f}}};
    const std::array<glm::vec4, 3> gear = {{{0.2f, 0.24f, 0.15f, 1.0f}, {0.3f, 0.26f, 0.18f, 1.0f},
                                            {0.12f, 0.14f, 0.2f, 1.0f}}};
    std::array<Ref<SceneNode>*, 3> fields = {&menu.MainMenuCharacter1, &menu.MainMenuCharacter2,
                                             &menu.MainMenuCharacter3};
    for (int k = 0; k < 3; ++k) {
        SceneNode& c = characterModel(world, display, fmt::format("MainMenuCharacter{}", k + 1), {0.0f, 0.0f, 0.0f},
                                      uniforms[static_cast<std::size_t>(k)], gear[static_cast<std::size_t>(k)]);
        c.setActive(k == 0);
        *fields[static_cast<std::size_t>(k)] = c;
    }
}

// ---- the shop ----

void buildShop(World& world, SceneNode& ui, MainMenuUI& menu, Ref<MainMenuUI> m, DeductionMoney& wallet) {
    Ref<DeductionMoney> w = wallet;
    SceneNode& shop = panel(world, ui, "ShopPanel", {640.0f, 290.0f}, {1200.0f, 520.0f}, kCard);
    shop.setActive(false);
    menu.ShopPanel = shop;
    label(world, shop, "Title", "SHOP", {640.0f, 515.0f}, {400.0f, 60.0f}, 44);
    SceneNode& coinTab =
        button(world, shop, "CoinTab", "Coins", {340.0f, 455.0f}, [m] { m->CoinPan(); }, {260.0f, 60.0f});
    SceneNode& healthTab =
        button(world, shop, "HealthTab", "Health kits", {640.0f, 455.0f}, [m] { m->HealthPan(); }, {260.0f, 60.0f});
    SceneNode& grenadeTab =
        button(world, shop, "GrenadeTab", "Grenades", {940.0f, 455.0f}, [m] { m->GrenadePan(); }, {260.0f, 60.0f});
    button(world, shop, "ShopBack", "Back", {1120.0f, 515.0f}, [m] { m->ShopBacktoMainMenuPan1(); },
           {140.0f, 56.0f});

    SceneNode& coins = group(world, shop, "CoinPanel");
    menu.CoinPanel = coins;
    image(world, coins, "CoinPicture", "coin", {640.0f, 330.0f}, {120.0f, 120.0f}, kGold);
    label(world, coins, "Offer", "Watch a video: +1000 coins", {640.0f, 230.0f}, {700.0f, 50.0f}, 32);
    button(world, coins, "WatchForCoins", "Watch video", {640.0f, 140.0f}, [w] { w->WatchAddforCoin(); },
           {300.0f, 70.0f})
        .getComponent<Image>()
        ->color = kOrange;

    struct Kind {
        const char* panel;
        const char* picture;
        const char* noun;
        glm::vec4 tint;
        Ref<SceneNode>* field;
        bool health;
    };
    const Kind kinds[] = {
        {"HealthPanel", "health", "health kits", {0.95f, 0.35f, 0.35f, 1.0f}, &menu.HealthPanel, true},
        {"GrenadePanel", "grenade", "grenades", {0.55f, 0.75f, 0.45f, 1.0f}, &menu.GrenadePanel, false},
    };
    for (const Kind& k : kinds) {
        SceneNode& p = group(world, shop, k.panel, false);
        *k.field = p;
        float x = 340.0f;
        for (const PackSpec& pack : weaponTable().packs) {
            SceneNode& card = panel(world, p, fmt::format("Pack{}", pack.price), {x, 280.0f}, {260.0f, 220.0f},
                                    colors::kPanel);
            image(world, card, "Picture", k.picture, {x, 352.0f}, {64.0f, 64.0f}, k.tint);
            label(world, card, "Count", fmt::format("{} {}", pack.count, k.noun), {x, 298.0f}, {240.0f, 36.0f}, 26);
            image(world, card, "PriceIcon", "coin", {x - 45.0f, 256.0f}, {30.0f, 30.0f}, kGold);
            leftLabel(world, card, "Price", fmt::format("{}", pack.price), {x + 35.0f, 256.0f}, {120.0f, 36.0f}, 26);
            buyButton(world, card, fmt::format("Buy{}", pack.price), "BUY", {x, 202.0f}, {240.0f, 56.0f}, pack.price,
                      wallet);
            x += 300.0f;
        }
        auto watch = k.health ? std::function<void()>([w] { w->WatchAddforHealth(); })
                              : std::function<void()>([w] { w->WatchAddforGrendae(); });
        button(world, p, "WatchForOne", fmt::format("Watch video: +1 {}", k.health ? "health kit" : "grenade"),
               {640.0f, 95.0f}, watch, {460.0f, 60.0f})
            .getComponent<Image>()
            ->color = kOrange;
    }
    wallet.GrenadesPanel = *menu.GrenadePanel;
    wallet.HealthPanel = *menu.HealthPanel;
    markWhileShown(coinTab, *menu.CoinPanel);
    markWhileShown(healthTab, *menu.HealthPanel);
    markWhileShown(grenadeTab, *menu.GrenadePanel);
}

// ---- the weapon panel ----

void buildWeapons(World& world, SceneNode& ui, MainMenuUI& menu, Ref<MainMenuUI> m, DeductionMoney& wallet) {
    SceneNode& weapons = group(world, ui, "InventoryPanel", false);
    menu.InventoryPanel = weapons;
    wallet.GunPanel = weapons;

    // The top bar hides here, so the panel shows its own balance and way back.
    SceneNode& bar = panel(world, weapons, "WeaponsBar", {640.0f, kTopBarY}, {kScreenSize.x, kTopBarHeight}, kTopBar);
    button(world, bar, "InventoryBack", "Back", {90.0f, kTopBarY}, [m] { m->InventoryBacktoMainMenuPan1(); },
           {140.0f, 56.0f});
    label(world, bar, "Title", "WEAPONS", {640.0f, kTopBarY}, {400.0f, 60.0f}, 40);
    image(world, bar, "CoinIcon", "coin", {1090.0f, kTopBarY}, {44.0f, 44.0f}, kGold);
    leftLabel(world, bar, "Balance", "0", {1180.0f, kTopBarY}, {140.0f, 50.0f}, 30)
        .addComponent<StoredCountLabel>()
        .key = std::string(keys::coins);

    SceneNode& pad = panel(world, weapons, "GunTrackPad", {420.0f, 300.0f}, {760.0f, 400.0f}, kClear);
    menu.GunTrackPad = pad;
    label(world, pad, "Hint", "Drag to turn", {420.0f, 150.0f}, {300.0f, 30.0f}, 20);

    SceneNode& models = stage(world, weapons, "WeaponModels", kWeaponStage);
    models.setLocalScale(glm::vec3(kWeaponScale));
    models.addComponent<CameraRotator>().speedRotator = 20.0f;
    const GunLook looks[] = {
        {"Ak47Gun", 0.8f, 0.45f, {0.55f, 0.35f, 0.18f, 1.0f}, false},
        {"MachineGun", 1.0f, 0.6f, {0.3f, 0.32f, 0.3f, 1.0f}, false},
        {"PistolGun", 0.35f, 0.12f, {0.25f, 0.25f, 0.28f, 1.0f}, false},
        {"M416Gun", 0.8f, 0.4f, {0.32f, 0.3f, 0.24f, 1.0f}, true},
        {"Mp5Gun", 0.6f, 0.25f, {0.18f, 0.18f, 0.2f, 1.0f}, false},
        {"SniperGun", 1.1f, 0.7f, {0.24f, 0.3f, 0.2f, 1.0f}, true},
    };
    const std::array<Ref<SceneNode>*, 6> modelFields = {&menu.Ak47Gun, &menu.MachineGun, &menu.PistolGun,
                                                        &menu.M416Gun, &menu.Mp5Gun,     &menu.SniperGun};
    for (std::size_t k = 0; k < 6; ++k) {
        SceneNode& gun = gunModel(world, models, looks[k]);
        gun.setActive(k == 0);
        *modelFields[k] = gun;
    }

    // The cards: name, picture, numbers and price from the weapon table, in carousel order.
    const std::array<const char*, 6> infoPanels = {"Ak47InfoPanel", "MachineGunInfoPanel", "PistolInfoPanel",
                                                   "M416InfoPanel", "Mp5InfoPanel",        "SniperInfoPanel"};
    const std::array<Ref<SceneNode>*, 6> infoFields = {&menu.Ak47InfoPanel, &menu.MachineGunInfoPanel,
                                                       &menu.PistolInfoPanel, &menu.M416InfoPanel,
                                                       &menu.Mp5InfoPanel, &menu.SniperInfoPanel};
    struct MarkFields {
        Ref<SceneNode>* buy;
        Ref<SceneNode>* buyButton;
        Ref<SceneNode>* locked;
        Ref<SceneNode>* unlocked;
        Ref<SceneNode>* equipped;
    };
    const MarkFields marks[] = {
        {&menu.PistolBuy, &menu.PistolBuybt, &menu.PistolLocked, &menu.PistolUnLocked, &menu.PistolEquiped},
        {&menu.M416Buy, &menu.M416Buybt, &menu.M416Locked, &menu.M416UnLocked, &menu.M416Equiped},
        {&menu.Mp5Buy, &menu.Mp5Buybt, &menu.Mp5Locked, &menu.Mp5UnLocked, &menu.Mp5Equiped},
        {&menu.SniperBuy, &menu.SniperBuybt, &menu.SniperLocked, &menu.SniperUnLocked, &menu.SniperEquiped},
    };
    for (std::size_t k = 0; k < 6; ++k) {
        const WeaponSpec& in = weaponTable().weapon(kCarouselWeapons[k]);
        SceneNode& info = panel(world, weapons, infoPanels[k], {1020.0f, 300.0f}, {420.0f, 480.0f}, kCard);
        info.setActive(k == 0);
        *infoFields[k] = info;
        image(world, info, "Picture", in.icon, {1020.0f, 480.0f}, {240.0f, 80.0f});
        label(world, info, "Name", in.title, {1020.0f, 415.0f}, {380.0f, 50.0f}, 38);
        leftLabel(world, info, "Stats",
                  fmt::format("Damage {}\nFire rate {}/min\nMagazine {}", in.damage, in.shotsPerMinute(), in.magazine),
                  {1030.0f, 335.0f}, {340.0f, 110.0f}, 24);
        if (!in.sold()) {
            label(world, info, "Owned", in.issued ? "Standard issue" : "Found in the field", {1020.0f, 190.0f},
                  {380.0f, 40.0f}, 26);
            continue;
        }
        const MarkFields& f = marks[k - 2];
        const std::string& prefix = in.name;  // the nodes are named after the weapon: PistolBuy, M416Buybt ...
        SceneNode& buy = group(world, info, fmt::format("{}Buy", prefix));
        *f.buy = buy;
        image(world, buy, "PriceIcon", "coin", {950.0f, 255.0f}, {36.0f, 36.0f}, kGold);
        leftLabel(world, buy, "Price", fmt::format("{}", in.price), {1040.0f, 255.0f}, {140.0f, 40.0f}, 30);
        *f.buyButton = buyButton(world, info, fmt::format("{}Buybt", prefix), "BUY", {1020.0f, 180.0f},
                                 {240.0f, 64.0f}, in.price, wallet);
        *f.locked = image(world, info, fmt::format("{}Locked", prefix), "lock", {1180.0f, 500.0f}, {56.0f, 56.0f},
                          kLockGrey);
        SceneNode& unlocked = label(world, info, fmt::format("{}UnLocked", prefix), "UNLOCKED",
                                    {1020.0f, 255.0f}, {300.0f, 40.0f}, 28);
        unlocked.getComponent<Text>()->color = kGold;
        unlocked.setActive(false);
        *f.unlocked = unlocked;
        SceneNode& equipped = panel(world, info, fmt::format("{}Equiped", prefix), {1020.0f, 180.0f},
                                    {220.0f, 64.0f}, {0.15f, 0.4f, 0.2f, 1.0f});
        label(world, equipped, "Caption", "EQUIPPED", {1020.0f, 180.0f}, {220.0f, 64.0f}, 28);
        equipped.setActive(false);
        *f.equipped = equipped;
    }

    SceneNode& previous = button(world, weapons, "PreviousWeapon", "<", {120.0f, 70.0f},
                                 [m] { m->BackwardPlaneCheck(1); }, {120.0f, 80.0f});
    SceneNode& next =
        button(world, weapons, "NextWeapon", ">", {720.0f, 70.0f}, [m] { m->ForwarePlaneCheck(1); }, {120.0f, 80.0f});
    carouselMarks(world, weapons,
                  {menu.Ak47Gun, menu.MachineGun, menu.PistolGun, menu.M416Gun, menu.Mp5Gun, menu.SniperGun}, previous,
                  next, {420.0f, kCarouselDotsY});
}

// ---- the character panel ----

void buildCharacters(World& world, SceneNode& ui, MainMenuUI& menu, Ref<MainMenuUI> m) {
    SceneNode& team = panel(world, ui, "SelectTeamPanel", {640.0f, 279.0f}, {1280.0f, 558.0f}, kClear);
    team.setActive(false);
    menu.SelectTeamPanel = team;
    // Over the info card, clear of the soldier on the turntable.
    label(world, team, "Title", "CHOOSE YOUR SOLDIER", {1020.0f, 515.0f}, {420.0f, 60.0f}, 32);

    SceneNode& turntable = stage(world, team, "Turntable", {-0.9f, 0.0f, 0.0f});
    turntable.addComponent<CameraRotator>().speedRotator = 15.0f;
    const std::array<glm::vec4, 3> uniforms = {{{0.3f, 0.38f, 0.22f, 1.0f}, {0.45f, 0.4f, 0.3f, 1.0f},
                                                {0.2f, 0.25f, 0.35f, 1.0f}}};
    const std::array<glm::vec4, 3> gear = {{{0.2f, 0.24f, 0.15f, 1.0f}, {0.3f, 0.26f, 0.18f, 1.0f},
                                            {0.12f, 0.14f, 0.2f, 1.0f}}};
    const std::array<Ref<SceneNode>*, 3> models = {&menu.Character1, &menu.Character2, &menu.Character3};
    const std::array<Ref<SceneNode>*, 3> holes = {&menu.GreenHole1, &menu.GreenHole2, &menu.GreenHole3};
    const std::array<Ref<SceneNode>*, 3> infos = {&menu.InfoPanel1, &menu.InfoPanel2, &menu.InfoPanel3};
    const char* names[] = {"Ranger", "Desert Scout", "Night Ops"};
    const char* bios[] = {"Forest camouflage.\nSteady under fire.", "Light kit for long patrols.\nSharp eyes.",
                          "Dark gear for raids\nafter sunset."};
    for (std::size_t k = 0; k < 3; ++k) {
        SceneNode& c = characterModel(world, turntable, fmt::format("Character{}", k + 1), {0.0f, 0.0f, 0.0f},
                                      uniforms[k], gear[k]);
        c.setActive(k == 0);
        *models[k] = c;
        SceneNode& hole = world.createNode(fmt::format("GreenHole{}", k + 1), &turntable);
        hole.addComponent<Primitive>(PrimitiveShape::Box, glm::vec3(1.3f, 0.04f, 1.3f),
                                     glm::vec4(0.2f, 0.85f, 0.35f, 1.0f));
        hole.setActive(k == 0);
        *holes[k] = hole;
        SceneNode& info = panel(world, team, fmt::format("InfoPanel{}", k + 1), {1020.0f, 340.0f}, {420.0f, 260.0f},
                                kCard);
        info.setActive(k == 0);
        *infos[k] = info;
        label(world, info, "Name", names[k], {1020.0f, 430.0f}, {380.0f, 50.0f}, 36);
        label(world, info, "About", bios[k], {1020.0f, 330.0f}, {380.0f, 120.0f}, 26);
    }
    SceneNode& previous = button(world, team, "PreviousCharacter", "<", {120.0f, 70.0f},
                                 [m] { m->BackwardCharacterCheck(1); }, {120.0f, 80.0f});
    SceneNode& next = button(world, team, "NextCharacter", ">", {720.0f, 70.0f},
                             [m] { m->ForwareCharacterCheck(1); }, {120.0f, 80.0f});
    carouselMarks(world, team, {menu.Character1, menu.Character2, menu.Character3}, previous, next,
                  {420.0f, kCarouselDotsY});
    button(world, team, "SelectCharacter", "SELECT", {1020.0f, 160.0f}, [m] { m->CharacterSelect(); },
           {260.0f, 70.0f})
        .getComponent<Image>()
        ->color = kGreen;
    button(world, team, "CharacterBack", "Back", {1020.0f, 80.0f}, [m] { m->BacktoMainMenuPan1(); },
           {200.0f, 56.0f});
}

// ---- the daily bonus panel ----

void buildDailyBonus(World& world, SceneNode& ui, MainMenuUI& menu, Ref<MainMenuUI> m) {
    SceneNode& bonus = panel(world, ui, "DaiyBonusPanel", {640.0f, 300.0f}, {760.0f, 500.0f}, kCard);
    bonus.setActive(false);
    menu.DaiyBonusPanel = bonus;
    label(world, bonus, "Title", "DAILY BONUS", {640.0f, 510.0f}, {500.0f, 60.0f}, 44);
    auto& chest = bonus.addComponent<DailyReward>();
    chest.MsToWait = kMenuChestWait;
    Ref<DailyReward> c = chest;
    SceneNode& chestButton = button(world, bonus, "ChestButton", "", {640.0f, 360.0f}, [c] { c->ChestClick(); },
                                    {220.0f, 180.0f});
    chestButton.getComponent<Image>()->color = kGold;
    chestButton.getComponent<Image>()->picture = "chest";
    chest.ChestButton = *chestButton.getComponent<Button>();
    chest.ChestTimer = textOf(label(world, bonus, "ChestTimer", "Open me!", {640.0f, 225.0f}, {400.0f, 50.0f}, 36));
    label(world, bonus, "Rewards", "1000 coins + 1 grenade + 1 health kit", {640.0f, 170.0f}, {640.0f, 40.0f}, 26);
    button(world, bonus, "DailyBack", "Back", {640.0f, 95.0f}, [m] { m->ShopBacktoMainMenuPan1(); },
           {200.0f, 56.0f});

    // What the opening paid, over the chest until collected.
    SceneNode& paid = panel(world, bonus, "ChestReward", {640.0f, 300.0f}, {760.0f, 500.0f},
                            glm::vec4(glm::vec3(kCard), 1.0f));
    paid.setActive(false);
    chest.RewardPanel = paid;
    label(world, paid, "Title", "YOU GOT", {640.0f, 480.0f}, {500.0f, 60.0f}, 44);
    struct Prize {
        const char* name;
        const char* picture;
        const char* text;
        glm::vec4 tint;
        float x;
    };
    const Prize prizes[] = {
        {"Coins", "coin", "1000 coins", kGold, 440.0f},
        {"Grenade", "grenade", "1 grenade", {0.55f, 0.75f, 0.45f, 1.0f}, 640.0f},
        {"HealthKit", "health", "1 health kit", {0.95f, 0.35f, 0.35f, 1.0f}, 840.0f},
    };
    for (const Prize& p : prizes) {
        image(world, paid, fmt::format("{}Picture", p.name), p.picture, {p.x, 360.0f}, {96.0f, 96.0f}, p.tint);
        label(world, paid, p.name, p.text, {p.x, 270.0f}, {200.0f, 40.0f}, 28);
    }
    button(world, paid, "Collect", "COLLECT", {640.0f, 140.0f}, [c] { c->CollectReward(); }, {260.0f, 70.0f})
        .getComponent<Image>()
        ->color = kGreen;
}

// ---- the missions screen ----

void buildMissions(World& world, SceneNode& ui, MainMenuUI& menu, Ref<MainMenuUI> m) {
    SceneNode& missions = group(world, ui, "MissionsPanel", false);
    menu.MissionsPanel = missions;
    SceneNode& tabs = group(world, missions, "GroupTabs");
    button(world, tabs, "EliteTab", "Elite Mission", {230.0f, 520.0f}, [m] { m->EliteMissionPan(); },
           {280.0f, 56.0f});
    button(world, tabs, "RoyaleTab", "Royale Battle", {530.0f, 520.0f}, [m] { m->RoyaleBattlePan(); },
           {280.0f, 56.0f});
    button(world, tabs, "CombatTab", "Combat Field", {830.0f, 520.0f}, [m] { m->CombatFieldPan(); },
           {280.0f, 56.0f});

    struct Group {
        const char* name;
        const char* title;
        const char* levels;
        const char* about;
        glm::vec4 tint;
        Ref<SceneNode>* field;
    };
    const Group groups[] = {
        {"EliteMissionPanel", "ELITE MISSION", "Levels 1-10", "Clear the compound,\nsquad by squad.",
         {0.16f, 0.28f, 0.45f, 0.96f}, &menu.EliteMissionPanel},
        {"RoyaleBattlePanel", "ROYALE BATTLE", "Levels 11-20", "Fight through the fog\nin the valley.",
         {0.42f, 0.2f, 0.16f, 0.96f}, &menu.RoyaleBattlePanel},
        {"CombatFieldPanel", "COMBAT FIELD", "Levels 21-30", "Hold the open field\nagainst every wave.",
         {0.2f, 0.36f, 0.2f, 0.96f}, &menu.CombatFieldPanel},
    };
    for (const Group& g : groups) {
        SceneNode& p = panel(world, missions, g.name, {530.0f, 270.0f}, {880.0f, 420.0f}, g.tint);
        p.setActive(false);
        *g.field = p;
        label(world, p, "Title", g.title, {530.0f, 430.0f}, {600.0f, 70.0f}, 52);
        label(world, p, "Levels", g.levels, {530.0f, 370.0f}, {400.0f, 40.0f}, 30);
        label(world, p, "About", g.about, {530.0f, 280.0f}, {700.0f, 110.0f}, 30);
        button(world, p, "Play", "PLAY", {530.0f, 130.0f}, [m] { m->btn_Play(); }, {260.0f, 80.0f},
               ClickSound::Operation)
            .getComponent<Image>()
            ->color = kGreen;
        // Every group has its own way back: the top bar shows none over Royale Battle.
        button(world, p, "Back", "Back", {200.0f, 110.0f}, [m] { m->ShopBacktoMainMenuPan1(); }, {180.0f, 60.0f});
    }

    // The challenge pair on the right.
    SceneNode& challenges = group(world, missions, "Challenges");
    // It watches the container from outside it, so it sees the frame the container opens.
    auto& pair = group(world, ui, "MissionsWatcher").addComponent<MissionLevelsInOutAnimations>();
    Ref<MissionLevelsInOutAnimations> pr = pair;
    pair.MissionPanel = missions;
    const char* heads[] = {"Daily challenge", "Weekly challenge"};
    const char* goals[] = {"Win 3 levels\nwithout dying", "Collect 20000 coins\nfrom kills"};
    for (int k = 0; k < 2; ++k) {
        const float y = k == 0 ? 370.0f : 170.0f;
        SceneNode& frame = panel(world, challenges, k == 0 ? "Challenge" : "Challenge1", {1120.0f, y},
                                 {280.0f, 190.0f}, kCard);
        auto& anim = frame.addComponent<Animator>();
        anim.states = {{"Closed", 0.25, {{0.0f, 0.0f}, 0.92f, 0.55f}}, {"Open", 0.25, {{0.0f, 0.0f}, 1.0f, 1.0f}}};
        anim.transitions = {{"Closed", "Open", std::string(MissionLevelsInOutAnimations::kIsOpen), true},
                            {"Open", "Closed", std::string(MissionLevelsInOutAnimations::kIsOpen), false}};
        SceneNode& toggle = button(world, frame, "Toggle", heads[k], {1120.0f, y + 65.0f},
                                   k == 0 ? std::function<void()>([pr] { pr->ChallengePan(); })
                                          : std::function<void()>([pr] { pr->ChallengePan1(); }),
                                   {260.0f, 50.0f});
        toggle.find("Caption")->getComponent<Text>()->fontSize = kChallengeHeadSize;
        SceneNode& content = group(world, frame, k == 0 ? "ChallengePanel" : "ChallengePanel1", false);
        label(world, content, "Goal", goals[k], {1120.0f, y - 30.0f}, {260.0f, 90.0f}, 24);
        // A closed frame says what it holds instead of standing empty.
        SceneNode& closed = label(world, frame, "Closed", "Tap to see\nthis challenge", {1120.0f, y - 30.0f},
                                  {260.0f, 90.0f}, 22);
        closed.getComponent<Text>()->color = kDotDim + glm::vec4(0.3f, 0.3f, 0.3f, 0.0f);
        auto& cue = frame.addComponent<ActiveCue>();
        cue.watched = content;
        cue.whenInactive.push_back(closed);
        if (k == 0) {
            pair.Challenge = frame;
            pair.ChallengePanel = content;
        } else {
            pair.Challenge1 = frame;
            pair.ChallengePanel1 = content;
        }
    }
    pair.PlayeButton = button(world, challenges, "PlayeButton", "Go", {1120.0f, 40.0f}, [m] { m->btn_Play(); },
                              {200.0f, 56.0f}, ClickSound::Operation);

    // The briefing of the level the player is on.
    SceneNode& briefingControl = group(world, missions, "BriefingControl");
    auto& brief = briefingControl.addComponent<MissionUI>();
    Ref<MissionUI> b = brief;
    for (int level = 1; level <= 30; ++level) brief.missions.push_back(briefingFor(level));
    button(world, briefingControl, "BriefingButton", "Briefing", {1120.0f, 520.0f}, [b] { b->btnOpenBriefing(); },
           {240.0f, 56.0f});
    SceneNode& briefing = modal(world, briefingControl, "panelMission", {530.0f, 270.0f}, {720.0f, 320.0f});
    briefing.setActive(false);
    brief.panelMission = briefing;
    label(world, briefing, "Heading", "BRIEFING", {530.0f, 390.0f}, {400.0f, 50.0f}, 36);
    brief.txtMission = textOf(label(world, briefing, "txtMission", "", {530.0f, 285.0f}, {660.0f, 120.0f}, 28));
    button(world, briefing, "CloseBriefing", "Close", {530.0f, 160.0f}, [b] { b->btnCloseBriefing(); },
           {200.0f, 56.0f});
}

// ---- settings, the control editor, the info panel ----

void buildSettings(World& world, SceneNode& ui, MainMenuUI& menu, Ref<MainMenuUI> m) {
    SceneNode& settings = modal(world, ui, "settingPanel", {640.0f, 300.0f}, {600.0f, 460.0f});
    settings.setActive(false);
    menu.settingPanel = settings;
    label(world, settings, "Title", "SETTINGS", {640.0f, 490.0f}, {400.0f, 60.0f}, 44);
    label(world, settings, "SoundLabel", "Music", {640.0f, 420.0f}, {300.0f, 40.0f}, 30);
    SceneNode& on = button(world, settings, "SoundOn", "On", {540.0f, 360.0f}, [m] { m->SoundOn(); }, {160.0f, 60.0f});
    SceneNode& off =
        button(world, settings, "SoundOff", "Off", {740.0f, 360.0f}, [m] { m->SoundOff(); }, {160.0f, 60.0f});
    markWhileShown(on, *menu.Music);
    markWhileShown(off, *menu.Music, false);
    button(world, settings, "CustomizationOn", "Controls", {640.0f, 260.0f}, [m] { m->CustomizationOn(); },
           {320.0f, 64.0f});
    button(world, settings, "SetingBack", "Back", {640.0f, 150.0f}, [m] { m->SetingBack(); }, {200.0f, 60.0f},
           ClickSound::Operation);

    // The control editor: the layout editors of the HUD's controls live under "Editors".
    SceneNode& editor = panel(world, ui, "customizationPanel", kScreenCentre, kScreenSize, {0.06f, 0.08f, 0.1f, 0.97f});
    editor.setActive(false);
    menu.customizationPanel = editor;
    label(world, editor, "Title", "Drag the controls where you want them", {640.0f, 600.0f}, {900.0f, 50.0f}, 32);
    buildLayoutEditors(world, group(world, editor, "Editors"));
    button(world, editor, "CustomizationSave", "Save", {640.0f, 60.0f}, [m] { m->CustomizationSave(); },
           {220.0f, 64.0f}, ClickSound::Operation)
        .getComponent<Image>()
        ->color = kGreen;

    SceneNode& info = modal(world, ui, "iInfoPanel", {640.0f, 300.0f}, {760.0f, 460.0f});
    info.setActive(false);
    menu.iInfoPanel = info;
    label(world, info, "Title", "HOW TO PLAY", {640.0f, 490.0f}, {500.0f, 60.0f}, 44);
    label(world, info, "About",
          "Win a level by taking down its enemies\nor by finishing its mission.\n"
          "Kills pay coins; spend them in the shop.\nThe daily chest opens once a day.",
          {640.0f, 340.0f}, {700.0f, 200.0f}, 28);
    button(world, info, "Close", "Close", {640.0f, 140.0f}, [m] { m->iInfoPanOff(); }, {200.0f, 60.0f});
}

// ---- the greeting: a radio voice and a line of text at the foot of the screen ----

void buildGreeting(World& world, SceneNode& ui) {
    SceneNode& greeting = group(world, ui, "Greeting");
    SceneNode& strip = panel(world, greeting, "Strip", {640.0f, 50.0f}, {420.0f, 50.0f}, kCard);
    strip.getComponent<UiRect>()->raycastTarget = false;
    SceneNode& words = label(world, strip, "Text", "Welcome back, soldier!", {640.0f, 50.0f}, {400.0f, 44.0f}, 26);
    auto& welcome = words.addComponent<WelcomeLine>();
    welcome.line = textOf(words);
    welcome.firstVisit = "Welcome, soldier!";
    welcome.returning = "Welcome back, soldier!";
    auto& fade = strip.addComponent<textscript>();
    fade.txtimage = strip;
    fade.parent = greeting;
    fade.timew8 = kGreetingSeconds;

    // One radio call; the chain's later lines point at it again, and showing
    // a shown node says nothing more.
    SceneNode& radio = group(world, greeting, "Radio", false);
    radio.addComponent<AudioSource>(clips::kVoice, 0.8f);
    radio.addComponent<VoiceLine>();
    auto& voice = world.createNode("GreetingVoice", &ui).addComponent<PlayVoice>();
    for (Ref<SceneNode>* line : {&voice.Sound1, &voice.Sound2, &voice.Sound3, &voice.Sound4, &voice.Sound5,
                                 &voice.Sound6, &voice.Sound7})
        *line = radio;
    voice.waitForSound1 = kGreetingVoiceDelay;
}

// ---- popups ----

void buildPopups(World& world, MainMenuUI& menu, Ref<MainMenuUI> m) {
    SceneNode& ui = canvas(world, "PopupCanvas", 10);
    struct Popup {
        const char* name;
        const char* message;
        const char* picture;
        glm::vec4 tint;
        Ref<SceneNode>* field;
    };
    const Popup popups[] = {
        {"ADSNotAvailable", "No video is ready right now.\nPlease try again later.", "", {}, &menu.ADSNotAvailable},
        {"InternetNotConnected", "No internet connection.\nConnect and try again.", "", {},
         &menu.InternetNotConnected},
        {"ThousandCoinsGets", "You got 1000 coins!", "coin", kGold, &menu.ThousandCoinsGets},
        {"OneHealthGets", "You got 1 health kit!", "health", {0.95f, 0.35f, 0.35f, 1.0f}, &menu.OneHealthGets},
        {"OneGrenadeGets", "You got 1 grenade!", "grenade", {0.55f, 0.75f, 0.45f, 1.0f}, &menu.OneGrenadeGets},
    };
    for (const Popup& p : popups) {
        SceneNode& dim = fullScreenPanel(world, ui, p.name, kDim);
        dim.setActive(false);
        *p.field = dim;
        panel(world, dim, "Card", {640.0f, 330.0f}, {600.0f, 300.0f}, kCard);
        if (*p.picture) image(world, dim, "Picture", p.picture, {640.0f, 410.0f}, {100.0f, 100.0f}, p.tint);
        label(world, dim, "Message", p.message, {640.0f, *p.picture ? 325.0f : 360.0f}, {560.0f, 110.0f}, 32);
    }
    SceneNode& ok = button(world, ui, "Backbt", "OK", {640.0f, 230.0f}, [m] { m->backOffromPanel(); },
                           {200.0f, 64.0f});
    ok.setActive(false);
    menu.Backbt = ok;
}

void buildConsent(World& world) {
    SceneNode& ui = canvas(world, "ConsentCanvas", 20);
    SceneNode& holder = world.createNode("PrivacyPolicy", &ui);
    auto& consent = holder.addComponent<PrivacyPolicy>();
    Ref<PrivacyPolicy> c = consent;
    SceneNode& pan = fullScreenPanel(world, ui, "PrivacyPolicyPan", {0.04f, 0.05f, 0.08f, 0.97f});
    consent.PrivacyPolicyPan = pan;
    pan.setActive(false);  // the component decides at start; most starts are a returning player's
    label(world, pan, "Title", "YOUR PRIVACY", {640.0f, 500.0f}, {600.0f, 70.0f}, 48);
    label(world, pan, "Text",
          "We store your progress on this device only.\nAds may use an advertising identifier\n"
          "to suit you. Allow it or not: the game plays the same.",
          {640.0f, 380.0f}, {900.0f, 160.0f}, 30);
    button(world, pan, "Policy", "Privacy Policy", {640.0f, 265.0f}, [c] { c->btn_Policy(); }, {300.0f, 60.0f});
    button(world, pan, "Decline", "No, thanks", {460.0f, 160.0f}, [c] { c->btn_Decline(); }, {300.0f, 70.0f});
    button(world, pan, "Accept", "Accept", {820.0f, 160.0f}, [c] { c->btn_Accept(); }, {300.0f, 70.0f})
        .getComponent<Image>()
        ->color = kGreen;
}

}  // namespace

void buildMainMenu(World& world) {
    addAdsFront(world);
    // Menu music plays on across scenes; the copy each return brings removes itself.
    SceneNode& music = world.createNode("MenuMusic");
    music.addComponent<KeepAcrossScenes>();
    music.addComponent<MusicTrack>(clips::kMusicMenu);

    // The 3D stage the model camera looks at: floor and back wall.
    SceneNode& backdrop = world.createNode("Stage");
    box(world, backdrop, "Floor", {0.0f, -0.05f, 0.0f}, {40.0f, 0.1f, 20.0f}, {0.18f, 0.2f, 0.22f, 1.0f});
    box(world, backdrop, "Wall", {0.0f, 3.0f, -3.0f}, {40.0f, 8.0f, 0.2f}, {0.1f, 0.12f, 0.16f, 1.0f});

    SceneNode& ui = canvas(world, "MenuCanvas");
    SceneNode& controller = world.createNode("MainMenu");
    auto& menu = controller.addComponent<MainMenuUI>();
    menu.BtnClickClip = clips::kClick;
    Ref<MainMenuUI> m = menu;

    SceneNode& camera = world.createNode("Watch3DoBjectsCamera");
    camera.setPosition(kCameraAt);
    camera.setRotation(glm::quat(glm::radians(glm::vec3(kCameraPitch, 0.0f, 0.0f))));
    camera.addComponent<Camera>().fieldOfView = 50.0f;
    menu.Watch3DoBjectsCamera = camera;

    // Shown is music on.
    menu.Music = world.createNode("Music", &controller);
    menu.Music->addComponent<MusicSwitch>();

    auto& wallet = world.createNode("Wallet").addComponent<DeductionMoney>();
    wallet.prices = priceList(weaponTable());
    buildMainPanel(world, ui, menu, m);
    buildShop(world, ui, menu, m, wallet);
    buildWeapons(world, ui, menu, m, wallet);
    buildCharacters(world, ui, menu, m);
    buildDailyBonus(world, ui, menu, m);
    // The top bar before the briefing, the settings, the control editor and the info panel:
    // they draw over it and hold the screen while open.
    const TopBar bar = buildTopBar(world, ui, menu, m);
    buildMissions(world, ui, menu, m);
    buildSettings(world, ui, menu, m);
    menu.UpperPannel = *bar.bar;
    menu.BackBTForMainMenu = *bar.back;
    menu.BackBTForMainMenu1 = *bar.back1;
    menu.iInfoButton = *bar.info;
    menu.SettingButton = *bar.settings;
    menu.EliteChallenge1 = *ui.find("MissionsPanel/Challenges/Challenge");
    buildGreeting(world, ui);
    buildPopups(world, menu, m);
    buildConsent(world);
}

}  // namespace content
