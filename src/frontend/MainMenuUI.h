#pragma once
// MainMenuUI: the main menu. Switches its panels, keeps the top bar's
// counters and the weapon ownership marks current by polling the store
// every frame (the wallet, the rewards and the daily chest change the keys
// without telling it), opens the mission group the level asked for, and
// shows the reward and failure popups the ad front raises. The weapon and
// character carousels are its operations too.
//
// Lifecycle: awake is the menu's creation (publishes `instance`, banner,
// cursor, camera, click source, time and audio, the rateUs count); update
// runs the per-frame steps. Each load of the scene makes a fresh menu with
// every panel as authored; the carousel indexes are static and outlive it.
// BacktoMainMenuPan's delayed return is dropped when the player moves to
// another panel (or the settings, the editor, the info panel) before it ends.

#include "ads/RewardReceivers.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <string>
#include "platform/runtime/ComponentLinks.h"

namespace engine {
class Text;
}

class MainMenuUI : public engine::Component, public ads::RewardPopups {
    using Node = engine::Ref<engine::SceneNode>;

public:
    static const engine::Linkable<MainMenuUI> links;
    static constexpr double kBackMenuWait = 2.0;  // seconds of scaled time

    std::string BtnClickClip;
    engine::Ref<engine::AudioSource> srcBtnClick;  // made on creation
    static inline bool firstLoad = false;
    Node UpperPannel{"UpperPannel"};
    Node MainmenuPanel{"MainmenuPanel"};
    Node ShopPanel{"ShopPanel"};
    Node InventoryPanel{"InventoryPanel"};
    Node SelectTeamPanel{"SelectTeamPanel"};
    Node DaiyBonusPanel{"DaiyBonusPanel"};
    Node MissionsPanel{"MissionsPanel"};
    Node CoinPanel{"CoinPanel"};
    Node HealthPanel{"HealthPanel"};
    Node GrenadePanel{"GrenadePanel"};
    Node EliteMissionPanel{"EliteMissionPanel"};
    Node RoyaleBattlePanel{"RoyaleBattlePanel"};
    Node CombatFieldPanel{"CombatFieldPanel"};
    // The weapon carousel: models, info panels, then the buyable weapons' marks kind by kind.
    Node Ak47Gun{"Ak47Gun"}, MachineGun{"MachineGun"}, PistolGun{"PistolGun"}, M416Gun{"M416Gun"},
        Mp5Gun{"Mp5Gun"}, SniperGun{"SniperGun"};
    Node Ak47InfoPanel{"Ak47InfoPanel"}, MachineGunInfoPanel{"MachineGunInfoPanel"},
        PistolInfoPanel{"PistolInfoPanel"}, M416InfoPanel{"M416InfoPanel"}, Mp5InfoPanel{"Mp5InfoPanel"},
        SniperInfoPanel{"SniperInfoPanel"};
    Node PistolBuy{"PistolBuy"}, M416Buy{"M416Buy"}, Mp5Buy{"Mp5Buy"}, SniperBuy{"SniperBuy"};
    Node PistolBuybt{"PistolBuybt"}, M416Buybt{"M416Buybt"}, Mp5Buybt{"Mp5Buybt"}, SniperBuybt{"SniperBuybt"};
    Node PistolLocked{"PistolLocked"}, M416Locked{"M416Locked"}, Mp5Locked{"Mp5Locked"}, SniperLocked{"SniperLocked"};
    Node PistolUnLocked{"PistolUnLocked"}, M416UnLocked{"M416UnLocked"}, Mp5UnLocked{"Mp5UnLocked"},
        SniperUnLocked{"SniperUnLocked"};
    Node PistolEquiped{"PistolEquiped"}, M416Equiped{"M416Equiped"}, Mp5Equiped{"Mp5Equiped"},
        SniperEquiped{"SniperEquiped"};
    Node GunTrackPad{"GunTrackPad"};
    Node Watch3DoBjectsCamera{"Watch3DoBjectsCamera"};
    engine::Ref<engine::Text> TotalCoins{"TotalCoins"};
    engine::Ref<engine::Text> TotalHealth{"TotalHealth"};
    engine::Ref<engine::Text> TotalGrenades{"TotalGrenades"};
    Node settingPanel{"settingPanel"};
    Node customizationPanel{"customizationPanel"};
    Node Music{"Music"};
    // The character carousel and the main panel's character display.
    Node InfoPanel1{"InfoPanel1"}, InfoPanel2{"InfoPanel2"}, InfoPanel3{"InfoPanel3"};
    Node GreenHole1{"GreenHole1"}, GreenHole2{"GreenHole2"}, GreenHole3{"GreenHole3"};
    Node Character1{"Character1"}, Character2{"Character2"}, Character3{"Character3"};
    Node MainMenuCharacter1{"MainMenuCharacter1"}, MainMenuCharacter2{"MainMenuCharacter2"},
        MainMenuCharacter3{"MainMenuCharacter3"};
    static inline std::int32_t numbers = 1;   // weapon carousel index
    static inline std::int32_t numbers1 = 1;  // character carousel index
    Node BackBTForMainMenu{"BackBTForMainMenu"};
    Node BackBTForMainMenu1{"BackBTForMainMenu1"};
    Node EliteChallenge1{"EliteChallenge1"};  // declared by the scene; unused
    Node iInfoPanel{"iInfoPanel"};
    Node iInfoButton{"iInfoButton"};
    Node SettingButton{"SettingButton"};
    std::int32_t num = 0;  // 1 while the settings were opened from the main panel
    Node PlayButton{"PlayButton"};  // the main panel's PLAY; stays shown
    Node ADSNotAvailable{"ADSNotAvailable"};
    Node InternetNotConnected{"InternetNotConnected"};
    Node ThousandCoinsGets{"ThousandCoinsGets"};
    Node OneHealthGets{"OneHealthGets"};
    Node OneGrenadeGets{"OneGrenadeGets"};
    Node Backbt{"Backbt"};
    static inline engine::Ref<MainMenuUI> instance;

    void awake() override;
    void update() override;

    // Buttons.
    void btn_Play();
    void btn_More_Fun();
    void btn_rate_Now();
    void Exit();
    void ShopPan();
    void CoinPan();
    void HealthPan();
    void GrenadePan();
    void InventoryPan();
    void SelectTeamPan();
    void DailyBonusPan();
    void EliteMissionPan();
    void RoyaleBattlePan();
    void CombatFieldPan();
    void BacktoMainMenuPan();
    void BacktoMainMenuPan1();
    void ShopBacktoMainMenuPan1();
    void InventoryBacktoMainMenuPan1();
    void iInfoPanOn();
    void iInfoPanOff();
    void SettingOn();
    void SetingBack();
    void SoundOn();
    void SoundOff();
    void CustomizationOn();
    void CustomizationSave();
    void backOffromPanel();
    void PlaySound();
    void ForwarePlaneCheck(int value);
    void BackwardPlaneCheck(int value);
    void ForwareCharacterCheck(int value);
    void BackwardCharacterCheck(int value);
    void CharacterSelect();

    // Popups the ad front opens.
    void adnotavailable() override;
    void InternetnotAVAIL() override;
    void Thousndcoin() override;
    void OneHEALTH() override;
    void OneGrenade() override;

private:
    struct PanelRow;
    struct PopupRow;
    void apply(const PanelRow& row);
    void apply(const PopupRow& row);
    void showWeapon(int index);
    void showCharacter(int index);
    void refreshOwnership();
    void openRequestedGroup();
    void refreshTopBar();
    void showInterstitial();
    // Counts the player's moves between panels; returns the new count.
    std::uint64_t navigated() { return ++navigations_; }
    engine::TimedSequence BackMenu(std::uint64_t ticket);

    std::uint64_t navigations_ = 0;
};
