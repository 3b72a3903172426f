#pragma once
// GameManager: the controller of the level scene.
//
// Owns the in-level panels, runs the two ends of a level (game over, level
// complete) with their waits, writes progress on completion and on "next",
// leaves for the main menu or replays, asks the ad front for interstitials
// and rewarded videos at fixed moments, and every frame hands the player the
// weapons and grenades the store says they own.
//
// States and their time scales: playing 1 (start, resume, settings back);
// paused 0; settings 0; game over 0; completed unchanged (1). isOver and
// isCompleted latch for the scene: whichever end comes first wins.

#include "ads/RewardReceivers.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/runtime/ComponentLinks.h"
#include "platform/ui/Text.h"

#include <string_view>

class LevelManager;

namespace engine {
class KitWeaponBehavior;
}

// Why a level was lost, told on the game-over panel.
enum class LossCause { Killed, Fell, TimeRanOut, Blast };

// The game-over panel's line for each cause.
std::string_view lossText(LossCause cause);

class GameManager : public engine::Component, public ads::RewardLevel {
public:
    static constexpr double kGameOverWait = 2.0;       // scaled seconds
    static constexpr double kLevelCompleteWait = 2.0;  // scaled seconds, then all sound stops
    static constexpr double kMenuDelay = 0.5;          // scaled seconds

    engine::Ref<engine::SceneNode> pnLevelComplete{"pnLevelComplete"};
    engine::Ref<engine::SceneNode> pnGamePlay{"pnGamePlay"};
    engine::Ref<engine::SceneNode> pnGameOver{"pnGameOver"};
    engine::Ref<engine::SceneNode> pnPause{"pnPause"};
    engine::Ref<engine::SceneNode> nextButton{"nextButton"};
    engine::Ref<LevelManager> levelManager{"levelManager"};
    bool isCompleted = false;
    bool isOver = false;
    engine::Ref<engine::SceneNode> settingPanel{"settingPanel"};
    engine::Ref<engine::SceneNode> customizationPanel{"customizationPanel"};
    engine::Ref<engine::SceneNode> Music{"Music"};
    engine::Ref<engine::SceneNode> levelComp{"levelComp"};
    engine::Ref<engine::SceneNode> GameComp{"GameComp"};
    static inline engine::Ref<GameManager> instance{"GameManager.instance"};
    engine::Ref<engine::SceneNode> PistolGun{"PistolGun"};
    engine::Ref<engine::SceneNode> M416Gun{"M416Gun"};
    engine::Ref<engine::SceneNode> Mp5Gun{"Mp5Gun"};
    engine::Ref<engine::SceneNode> SniperGun{"SniperGun"};
    engine::Ref<engine::SceneNode> Grenade{"Grenade"};
    engine::Ref<engine::SceneNode> AdsNotAvailable{"AdsNotAvailable"};
    engine::Ref<engine::Text> TotalGrenadeLeft{"TotalGrenadeLeft"};
    engine::Ref<engine::Text> lossReason{"lossReason"};  // on the game-over panel: lossText of the cause

    // What the level's screen links: the panels, two labels and the buttons' operations.
    static const engine::Linkable<GameManager> links;

    void awake() override;  // creation: publishes instance
    void start() override;
    void update() override;

    // The player ran out of health (the other callers say their own cause).
    void GameOver() { GameOver(LossCause::Killed); }
    void GameOver(LossCause cause);
    void LevelComplete() override;
    void btn_Next();
    void btn_Replay();
    void btn_MainMenu();
    void btn_pause();
    void btn_resume();
    void SettingOn();
    void SetingBack();
    void CustomizationOn();
    void CustomizationSave();
    void SoundOn();
    void SoundOff();
    void LevelSkip();
    void AdsNotAvai();
    void btn_moreFun() {}
    // The app left the screen: a level in play goes to its pause panel, as
    // the pause button does but asking for no video, so coming back finds
    // it paused. Settings, the layout editor and the level's ends stay.
    void onBackground(bool away) override;

    // The level is being played: neither end reached, no pause or settings
    // panel over it.
    bool inPlay() const;

    engine::TimedSequence waitGameOver(LossCause cause);
    engine::TimedSequence waitlevelComplete();
    engine::TimedSequence lateMenuGo();

private:
    int levelCount() const;
    static engine::KitWeaponBehavior& behaviorOf(const engine::Ref<engine::SceneNode>& weapon);
};
