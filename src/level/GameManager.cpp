/*
 * Runs the level through its panels, the time scale and two end latches. awake publishes the
 * controller and registers it as the reward receiver, start restores time and sound, and update
 * copies ownership and the grenade count from the store into the weapon behaviours. Both ends
 * follow one pattern: a plain method sets its latch and starts a sequence, which does the work
 * only if the other end has not come first. The button methods switch panels along with the time
 * scale, or write progress and load another scene.
 */
#include "level/GameManager.h"

#include "ads/AdsManagers.h"
#include "level/LevelManager.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/kits/KitWeaponBehavior.h"
#include "platform/store/PrefsStore.h"
#include "progress/Preferences.h"
#include "progress/StoreKeys.h"

#include <fmt/format.h>

#include <array>
#include <utility>

using namespace engine;

namespace {
constexpr std::string_view kMainMenu = "MainMenu";
constexpr std::string_view kLoadingScene = "LoadingScene";
}  // namespace

std::string_view lossText(LossCause cause) {
    switch (cause) {
    case LossCause::Killed: return "You were killed";
    case LossCause::Fell: return "You fell off the map";
    case LossCause::TimeRanOut: return "Time ran out";
    case LossCause::Blast: return "You were caught in the blast";
    }
    // Reached only by a value outside the enum's four causes.
    return "";
}

const Linkable<GameManager> GameManager::links{
    {field("pnGamePlay", &GameManager::pnGamePlay, Need::Required),
     field("pnPause", &GameManager::pnPause, Need::Required),
     field("pnGameOver", &GameManager::pnGameOver, Need::Required),
     field("pnLevelComplete", &GameManager::pnLevelComplete, Need::Required),
     field("settingPanel", &GameManager::settingPanel), field("customizationPanel", &GameManager::customizationPanel),
     field("levelComp", &GameManager::levelComp), field("GameComp", &GameManager::GameComp),
     field("nextButton", &GameManager::nextButton), field("AdsNotAvailable", &GameManager::AdsNotAvailable),
     field("TotalGrenadeLeft", &GameManager::TotalGrenadeLeft), field("lossReason", &GameManager::lossReason)},
    {operation("btn_Next", &GameManager::btn_Next), operation("btn_Replay", &GameManager::btn_Replay),
     operation("btn_MainMenu", &GameManager::btn_MainMenu), operation("btn_pause", &GameManager::btn_pause),
     operation("btn_resume", &GameManager::btn_resume), operation("SettingOn", &GameManager::SettingOn),
     operation("SetingBack", &GameManager::SetingBack), operation("CustomizationOn", &GameManager::CustomizationOn),
     operation("CustomizationSave", &GameManager::CustomizationSave), operation("SoundOn", &GameManager::SoundOn),
     operation("SoundOff", &GameManager::SoundOff), operation("LevelSkip", &GameManager::LevelSkip),
     operation("AdsNotAvai", &GameManager::AdsNotAvai)}};

void GameManager::awake() {
    instance = this;
    ads::RewardReceivers::level.set(*this);
}

void GameManager::start() {
    // Pausing and game over leave the time scale at 0 and completion pauses the sound; btn_Replay
    // and btn_Next restore neither, so a new level does it here.
    world().setTimeScale(1.0);
    world().setAudioPaused(false);
    if (!levelManager) levelManager = world().findComponent<LevelManager>();
}

KitWeaponBehavior& GameManager::behaviorOf(const Ref<SceneNode>& weapon) {
    // Throws with the node's name when the component is absent, so callers can use the returned
    // reference unchecked.
    auto* behavior = weapon->getComponent<KitWeaponBehavior>();
    if (!behavior) throw ContentError(fmt::format("{} has no KitWeaponBehavior", weapon->name()));
    return *behavior;
}

void GameManager::update() {
    PrefsStore& store = world().store();
    const std::array<std::pair<std::string_view, const Ref<SceneNode>*>, 4> owned = {{
        {keys::Pistol, &PistolGun},
        {keys::M146, &M416Gun},
        {keys::Mp5, &Mp5Gun},
        {keys::Sniper, &SniperGun},
    }};
    // Ownership is only granted here: a stored 1 sets haveWeapon, while other values leave the
    // flag as it was and the weapon's node untouched.
    for (const auto& [key, weapon] : owned)
        if (store.getInt(key) == 1) behaviorOf(*weapon).haveWeapon = true;

    // GameKitHooks::grenadeThrown subtracts with no floor, so a stored -1 becomes 0 here before it
    // reaches the ammo and the label.
    if (store.getInt(keys::grenade) <= 0) store.setInt(keys::grenade, 0);
    const int grenades = store.getInt(keys::grenade);
    behaviorOf(Grenade).ammo = grenades;
    TotalGrenadeLeft->text = fmt::format("{}", grenades);
}

int GameManager::levelCount() const { return static_cast<int>(levelManager->Levels.size()); }

void GameManager::GameOver(LossCause cause) {
    if (isOver) return;
    isOver = true;
    world().log().info("Game Over Fun");
    // isOver is already set by now, so a loss after a win is still latched; only its sequence is
    // skipped.
    if (isCompleted) return;
    startSequence(waitGameOver(cause));
}

TimedSequence GameManager::waitGameOver(LossCause cause) {
    // Written before the panel is activated, so the panel appears with this loss's reason.
    lossReason->text = std::string(lossText(cause));
    AdsManagers::Instance->ShowRewardedVideo();
    world().setTimeScale(0.0);
    pnGameOver->setActive(true);
    pnGamePlay->setActive(false);
    co_await wait(kGameOverWait);
}

void GameManager::LevelComplete() {
    // The latch lets one completion through, whether the call comes from the kill tally or through
    // the ads::RewardLevel interface.
    if (isCompleted) return;
    isCompleted = true;
    world().log().info("Level Complete Fun");
    if (isOver) return;
    startSequence(waitlevelComplete());
}

TimedSequence GameManager::waitlevelComplete() {
    world().log().info("Level Complete");
    PrefsStore& store = world().store();
    const int levels = levelCount();
    const Preferences progress = Preferences::Instance(store);
    // Only finishing the newest unlocked level opens another. With 30 levels, Level 5 and
    // LevelUnlock 5 store 6; replaying level 3 changes nothing, and at 30 the bound stops the
    // unlock from passing the last level.
    if (progress.Level() == progress.LevelUnlock() && progress.LevelUnlock() < levels)
        Preferences::Instance(store).setLevelUnlock(progress.LevelUnlock() + 1);

    pnGamePlay->setActive(false);
    pnLevelComplete->setActive(true);
    // After the last level there is no next one to offer, so the button goes and GameComp takes
    // the place of levelComp.
    if (Preferences::Instance(store).Level() >= levels) {
        nextButton->setActive(false);
        GameComp->setActive(true);
        levelComp->setActive(false);
    }
    AdsManagers::Instance->ShowRewardedVideo();
    // This wait is in scaled time and ends because the sequence leaves the time scale alone; at
    // scale 0 the sound would not be paused.
    co_await wait(kLevelCompleteWait);
    world().setAudioPaused(true);
}

void GameManager::btn_Next() {
    PrefsStore& store = world().store();
    const int current = Preferences::Instance(store).Level();
    if (current < levelCount()) Preferences::Instance(store).setLevel(current + 1);

    // Read again after the advance, so the panel flag and level key belong to the level coming up:
    // finishing 10 gives 11, which sets RoyaleBattlePanel. On the last level the number stays the
    // same.
    const int level = Preferences::Instance(store).Level();
    if (level >= 1 && level <= 10) {
        store.setInt(keys::EliteMissionPanel, 1);
    } else if (level >= 11 && level <= 20) {
        store.setInt(keys::RoyaleBattlePanel, 1);
    } else if (level >= 21 && level <= 30) {
        store.setInt(keys::CombatFieldPanel, 1);
    }
    if (keys::hasLevelKey(level)) store.setInt(keys::levelKey(level), 1);

    AdsManagers::Instance->ShowInterstitial();
    world().loadScene(kMainMenu);
}

void GameManager::btn_Replay() {
    AdsManagers::Instance->ShowInterstitial();
    world().loadScene(kLoadingScene);
}

void GameManager::btn_MainMenu() {
    // Must come before lateMenuGo, whose delay is in scaled time: from the pause panel, at scale
    // 0, it would not run out.
    world().setTimeScale(1.0);
    AdsManagers::Instance->ShowInterstitial();
    startSequence(lateMenuGo());
}

TimedSequence GameManager::lateMenuGo() {
    co_await wait(kMenuDelay);
    world().loadScene(kMainMenu);
}

void GameManager::btn_pause() {
    world().setTimeScale(0.0);
    AdsManagers::Instance->ShowRewardedVideo();
    pnGamePlay->setActive(false);
    pnPause->setActive(true);
}

bool GameManager::inPlay() const {
    if (isOver || isCompleted) return false;
    // An unset panel counts as not shown, so this can be asked even where the optional settings
    // panels are not linked.
    const auto shown = [](const Ref<SceneNode>& panel) { return panel && panel->activeSelf(); };
    return shown(pnGamePlay) && !shown(pnPause) && !shown(settingPanel) && !shown(customizationPanel);
}

void GameManager::onBackground(bool away) {
    if (!away || isOver || isCompleted) return;
    // A level already paused has pnGamePlay switched off, so it leaves here too.
    if (!pnGamePlay->activeSelf() || settingPanel->activeSelf() || customizationPanel->activeSelf()) return;
    world().setTimeScale(0.0);
    pnGamePlay->setActive(false);
    pnPause->setActive(true);
}

void GameManager::btn_resume() {
    world().setTimeScale(1.0);
    pnGamePlay->setActive(true);
    pnPause->setActive(false);
}

void GameManager::SettingOn() {
    world().setTimeScale(0.0);
    // pnGamePlay is not hidden under the settings, which is why inPlay and onBackground test these
    // panels separately.
    settingPanel->setActive(true);
}

void GameManager::SetingBack() {
    world().setTimeScale(1.0);
    AdsManagers::Instance->ShowInterstitial();
    settingPanel->setActive(false);
    customizationPanel->setActive(false);
}

void GameManager::CustomizationOn() {
    // The time scale is not touched when swapping these panels, so the 0 from SettingOn lasts
    // until SetingBack.
    settingPanel->setActive(false);
    customizationPanel->setActive(true);
}

void GameManager::CustomizationSave() {
    settingPanel->setActive(true);
    customizationPanel->setActive(false);
}

void GameManager::SoundOn() { Music->setActive(true); }

void GameManager::SoundOff() { Music->setActive(false); }

void GameManager::LevelSkip() {
    if (!world().device().networkReachable()) {
        AdsNotAvailable->setActive(true);
        return;
    }
    // Stored before the video is requested, so the mark is in place whenever the video's outcome
    // arrives.
    world().store().setInt(keys::SkipLevel, 1);
    AdsManagers::Instance->ShowRewardedVideo();
}

void GameManager::AdsNotAvai() { AdsNotAvailable->setActive(false); }
