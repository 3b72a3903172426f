#include "content/LevelHud.h"

#include "content/LayoutEditors.h"
#include "content/UiBuilder.h"
#include "level/GameManager.h"
#include "level/ScoreScript.h"
#include "level/Statistics.h"
#include "platform/kits/KitPlayer.h"
#include "platform/kits/KitWeaponBehavior.h"
#include "platform/ui/Image.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

using namespace engine;

namespace content {

namespace {

Text& textOf(SceneNode& node) { return *node.getComponent<Text>(); }

// The numbers the HUD and both end panels show, in three copies.
struct StatLabels {
    Text* kills;
    Text* levelScore;
    Text* coins;
    Text* shots;
    Text* grenades;
    Text* health;
};

constexpr float kStatRowWidth = 260.0f;
constexpr float kStatRowHeight = 44.0f;
constexpr float kStatRowStep = 50.0f;
constexpr int kStatFontSize = 26;

// The top row: what the player reads at a glance and the buttons that leave
// play. One row, low enough that a banner's strip pushes it down no further
// than the control row under it (Swap, Take, Drop: top edge at 562).
constexpr float kTopRowY = 684.0f;
constexpr glm::vec2 kTopButtonSize{70.0f, 52.0f};
constexpr glm::vec2 kTopLabelSize{140.0f, 48.0f};
// One of these shows after each kill: under the coin count, clear of every control.
constexpr glm::vec2 kRewardSize{40.0f, 40.0f};
constexpr float kRewardY = 636.0f;
constexpr float kRewardFirstX = 340.0f;
constexpr float kRewardStep = 50.0f;

void anchor(SceneNode& node, SafeAreaAnchor::Edge edge) { node.addComponent<SafeAreaAnchor>(edge); }

// A row names what its number counts: the caption on the left, the number
// (the node the statistics write) on the right of the same box.
StatLabels statBlock(World& world, SceneNode& parent, glm::vec2 topLeft) {
    auto row = [&](const char* name, const char* caption, int i) -> Text& {
        const glm::vec2 at = topLeft + glm::vec2(0.0f, -kStatRowStep * static_cast<float>(i));
        const glm::vec2 size{kStatRowWidth, kStatRowHeight};
        label(world, parent, std::string(name) + "Caption", caption, at, size, kStatFontSize)
            .getComponent<Text>()
            ->alignment = TextAlignment::Left;
        Text& value = textOf(label(world, parent, name, "0", at, size, kStatFontSize));
        value.alignment = TextAlignment::Right;
        return value;
    };
    return {&row("Kills", "Kills", 0),   &row("LevelScore", "Score", 1),       &row("Coins", "Coins", 2),
            &row("Shots", "Shots", 3),   &row("Grenades", "Grenades", 4),      &row("Health", "Health", 5)};
}

}  // namespace

LevelHud buildLevelHud(World& world, GameManager& gm, ScoreScript& coins, Statistics& stats, KitPlayer& player,
                       KitWeaponBehavior& grenade) {
    Ref<GameManager> c = gm;
    Ref<KitPlayer> p = player;
    Ref<KitWeaponBehavior> g = grenade;
    LevelHud hud;
    SceneNode& ui = canvas(world, "HUD");
    hud.canvas = &ui;
    // First, so it lies under everything else: the level itself, to aim and shoot at.
    SceneNode& look = world.createNode("LookArea", &ui);
    look.setPosition({kScreenCentre.x, kScreenCentre.y, 0.0f});
    look.addComponent<UiRect>(kScreenSize);
    hud.lookArea = &look;

    // ---- play HUD
    SceneNode& play = world.createNode("GamePlayPanel", &ui);
    // Where shots go: the eyes' forward, at the centre of the screen.
    SceneNode& cross = panel(world, play, "Crosshair", kScreenCentre, {48.0f, 48.0f}, {1.0f, 1.0f, 1.0f, 0.9f});
    cross.getComponent<Image>()->picture = "crosshair";
    cross.getComponent<UiRect>()->raycastTarget = false;
    using Edge = SafeAreaAnchor::Edge;
    SceneNode& enemyCount = label(world, play, "EnemyCount", "0/0", {720.0f, kTopRowY}, kTopLabelSize);
    anchor(enemyCount, Edge::Top);
    hud.enemyCount = &textOf(enemyCount);
    SceneNode& coinIcon = panel(world, play, "CoinIcon", {330.0f, kTopRowY}, {32.0f, 32.0f}, {1.0f, 0.85f, 0.1f, 1.0f});
    coinIcon.getComponent<Image>()->picture = "coin";
    coinIcon.getComponent<UiRect>()->raycastTarget = false;
    anchor(coinIcon, Edge::Top);
    SceneNode& coinCount = label(world, play, "Coins", "0", {400.0f, kTopRowY}, kTopLabelSize);
    anchor(coinCount, Edge::Top);
    coins.textScore = textOf(coinCount);
    SceneNode& bar = panel(world, play, "HealthBar", {160.0f, kTopRowY}, {280.0f, 30.0f}, {0.8f, 0.1f, 0.1f, 1.0f});
    anchor(bar, Edge::Top);
    player.HealthBar = *bar.getComponent<Image>();
    player.TotalHealthLefts = textOf(label(world, play, "HealthKits", "0", {80.0f, 90.0f}, {80.0f, 40.0f}, 24));
    hud.healthButton =
        button(world, play, "HealthButton", "+", {80.0f, 160.0f}, [p] { p->useHealthKit(); }, {100.0f, 100.0f})
            .getComponent<Button>();
    gm.TotalGrenadeLeft = textOf(label(world, play, "GrenadeCount", "0", {1080.0f, 90.0f}, {80.0f, 40.0f}, 24));
    hud.grenadeButton =
        &button(world, play, "GrenadeButton", "G", {1080.0f, 160.0f}, [g] { g->throwGrenade(); }, {100.0f, 100.0f});
    SceneNode& pauseButton =
        button(world, play, "PauseButton", "II", {1235.0f, kTopRowY}, [c] { c->btn_pause(); }, kTopButtonSize);
    anchor(pauseButton, Edge::Top);
    hud.pauseButton = pauseButton.getComponent<Button>();
    anchor(button(world, play, "SettingsButton", "S", {1155.0f, kTopRowY}, [c] { c->SettingOn(); }, kTopButtonSize),
           Edge::Top);
    anchor(button(world, play, "SkipButton", "Skip", {1075.0f, kTopRowY}, [c] { c->LevelSkip(); }, kTopButtonSize),
           Edge::Top);
    SceneNode& rewards = world.createNode("RewardObjects", &play);
    anchor(rewards, Edge::Top);
    for (int i = 0; i < 3; ++i) {
        SceneNode& r = panel(world, rewards, "Reward" + std::to_string(i + 1),
                             {kRewardFirstX + kRewardStep * static_cast<float>(i), kRewardY}, kRewardSize,
                             {1.0f, 0.85f, 0.1f, 1.0f});
        r.getComponent<UiRect>()->raycastTarget = false;  // a picture: presses go to what is under it
        r.setActive(false);
        coins.scoreobjects.emplace_back(r);
    }
    SceneNode& hudStats = world.createNode("Stats", &play);
    anchor(hudStats, Edge::Middle);
    const StatLabels s0 = statBlock(world, hudStats, {160.0f, 560.0f});
    stats.KilledEnemies = *s0.kills;
    stats.LevellScore = *s0.levelScore;
    stats.scores = *s0.coins;
    stats.BulletCount1 = *s0.shots;
    stats.GrenadeCount1 = *s0.grenades;
    player.TotalHealth = *s0.health;

    // ---- pause
    // The panels keep their layout in the middle of what a banner leaves.
    SceneNode& pause = fullScreenPanel(world, ui, "PausePanel");
    anchor(pause, Edge::Middle);
    pause.setActive(false);
    label(world, pause, "Title", "Paused", {640.0f, 560.0f});
    button(world, pause, "Resume", "Resume", {640.0f, 420.0f}, [c] { c->btn_resume(); });
    button(world, pause, "Replay", "Replay", {640.0f, 320.0f}, [c] { c->btn_Replay(); });
    button(world, pause, "MainMenu", "Menu", {640.0f, 220.0f}, [c] { c->btn_MainMenu(); });

    // ---- settings and the layout editor's panel
    SceneNode& settings = fullScreenPanel(world, ui, "SettingsPanel");
    anchor(settings, Edge::Middle);
    settings.setActive(false);
    label(world, settings, "Title", "Settings", {640.0f, 600.0f});
    button(world, settings, "SoundOn", "Sound on", {500.0f, 440.0f}, [c] { c->SoundOn(); });
    button(world, settings, "SoundOff", "Sound off", {780.0f, 440.0f}, [c] { c->SoundOff(); });
    button(world, settings, "Customize", "Controls", {640.0f, 320.0f}, [c] { c->CustomizationOn(); });
    button(world, settings, "Back", "Back", {640.0f, 200.0f}, [c] { c->SetingBack(); });
    SceneNode& custom = fullScreenPanel(world, ui, "CustomizationPanel");
    custom.setActive(false);
    // The editor's copies stand where the controls do: only its title moves.
    anchor(label(world, custom, "Title", "Drag the controls", {640.0f, 600.0f}), Edge::Top);
    button(world, custom, "Save", "Save", {640.0f, 200.0f}, [c] { c->CustomizationSave(); });
    buildLayoutEditors(world, custom);

    // ---- game over
    SceneNode& over = fullScreenPanel(world, ui, "GameOverPanel", colors::kWarning);
    anchor(over, Edge::Middle);
    over.setActive(false);
    label(world, over, "Title", "Game Over", {640.0f, 620.0f}, {600.0f, 80.0f}, 56);
    const StatLabels s1 = statBlock(world, over, {640.0f, 540.0f});
    gm.lossReason = textOf(label(world, over, "LossReason", "", {640.0f, 228.0f}, {600.0f, 50.0f}, 30));
    button(world, over, "Replay", "Replay", {500.0f, 150.0f}, [c] { c->btn_Replay(); });
    button(world, over, "MainMenu", "Menu", {780.0f, 150.0f}, [c] { c->btn_MainMenu(); });

    // ---- level complete
    SceneNode& done = fullScreenPanel(world, ui, "LevelCompletePanel");
    anchor(done, Edge::Middle);
    done.setActive(false);
    SceneNode& levelTitle = label(world, done, "LevelCompleteTitle", "Level Complete", {640.0f, 620.0f},
                                  {600.0f, 80.0f}, 56);
    SceneNode& gameTitle = label(world, done, "GameCompleteTitle", "All Levels Complete", {640.0f, 620.0f},
                                 {700.0f, 80.0f}, 56);
    gameTitle.setActive(false);
    const StatLabels s2 = statBlock(world, done, {640.0f, 540.0f});
    SceneNode& next = button(world, done, "Next", "Next", {900.0f, 150.0f}, [c] { c->btn_Next(); });
    button(world, done, "Replay", "Replay", {640.0f, 150.0f}, [c] { c->btn_Replay(); });
    button(world, done, "MainMenu", "Menu", {380.0f, 150.0f}, [c] { c->btn_MainMenu(); });

    // ---- no advertisement
    SceneNode& noAds = panel(world, ui, "AdsNotAvailablePanel", kScreenCentre, {600.0f, 300.0f});
    anchor(noAds, Edge::Middle);
    noAds.setActive(false);
    label(world, noAds, "Message", "No video available", kScreenCentre + glm::vec2(0.0f, 50.0f));
    button(world, noAds, "Close", "OK", kScreenCentre - glm::vec2(0.0f, 70.0f), [c] { c->AdsNotAvai(); });

    stats.KilledEnemies1 = *s1.kills;
    stats.KilledEnemies2 = *s2.kills;
    stats.LevellScore1 = *s1.levelScore;
    stats.LevellScore2 = *s2.levelScore;
    stats.scores1 = *s1.coins;
    stats.scores2 = *s2.coins;
    stats.BulletCount2 = *s1.shots;
    stats.BulletCount3 = *s2.shots;
    stats.GrenadeCount2 = *s1.grenades;
    stats.GrenadeCount3 = *s2.grenades;
    player.TotalHealth1 = *s1.health;
    player.TotalHealth2 = *s2.health;

    gm.pnGamePlay = play;
    hud.playPanel = &play;
    gm.pnPause = pause;
    gm.settingPanel = settings;
    gm.customizationPanel = custom;
    gm.pnGameOver = over;
    gm.pnLevelComplete = done;
    gm.levelComp = levelTitle;
    gm.GameComp = gameTitle;
    gm.nextButton = next;
    gm.AdsNotAvailable = noAds;
    return hud;
}

}  // namespace content
