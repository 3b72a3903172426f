/*
 * Runs the main menu: button handlers switch panels through rows of '1', '0' and '.' cells, and
 * update polls the store and the visible panels every frame to refresh counters, ownership marks
 * and the top bar. Panel changes made by the player are counted by navigated(), which lets a
 * delayed return notice that it is out of date. Other code can request a mission group by setting
 * its store key to 1, which the next update consumes. The weapon and character carousels keep
 * their own 1-based positions, separate from the panel state. awake must run before the handlers,
 * as it creates the click sound's source.
 */
#include "frontend/MainMenuUI.h"

#include "ads/AdsManagers.h"
#include "frontend/LinkAddresses.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Text.h"
#include "progress/Preferences.h"
#include "progress/StoreKeys.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

using namespace engine;

// The quoted names are separate from the C++ identifiers beside them, so renaming a member does
// not change the name it is linked under. A new panel or button handler needs an entry of its own
// here to be linked.
const engine::Linkable<MainMenuUI> MainMenuUI::links{
    {engine::field("BtnClickClip", &MainMenuUI::BtnClickClip),
     engine::field("UpperPannel", &MainMenuUI::UpperPannel),
     engine::field("MainmenuPanel", &MainMenuUI::MainmenuPanel),
     engine::field("ShopPanel", &MainMenuUI::ShopPanel),
     engine::field("InventoryPanel", &MainMenuUI::InventoryPanel),
     engine::field("SelectTeamPanel", &MainMenuUI::SelectTeamPanel),
     engine::field("DaiyBonusPanel", &MainMenuUI::DaiyBonusPanel),
     engine::field("MissionsPanel", &MainMenuUI::MissionsPanel),
     engine::field("CoinPanel", &MainMenuUI::CoinPanel),
     engine::field("HealthPanel", &MainMenuUI::HealthPanel),
     engine::field("GrenadePanel", &MainMenuUI::GrenadePanel),
     engine::field("EliteMissionPanel", &MainMenuUI::EliteMissionPanel),
     engine::field("RoyaleBattlePanel", &MainMenuUI::RoyaleBattlePanel),
     engine::field("CombatFieldPanel", &MainMenuUI::CombatFieldPanel),
     engine::field("Ak47Gun", &MainMenuUI::Ak47Gun),
     engine::field("MachineGun", &MainMenuUI::MachineGun),
     engine::field("PistolGun", &MainMenuUI::PistolGun),
     engine::field("M416Gun", &MainMenuUI::M416Gun),
     engine::field("Mp5Gun", &MainMenuUI::Mp5Gun),
     engine::field("SniperGun", &MainMenuUI::SniperGun),
     engine::field("Ak47InfoPanel", &MainMenuUI::Ak47InfoPanel),
     engine::field("MachineGunInfoPanel", &MainMenuUI::MachineGunInfoPanel),
     engine::field("PistolInfoPanel", &MainMenuUI::PistolInfoPanel),
     engine::field("M416InfoPanel", &MainMenuUI::M416InfoPanel),
     engine::field("Mp5InfoPanel", &MainMenuUI::Mp5InfoPanel),
     engine::field("SniperInfoPanel", &MainMenuUI::SniperInfoPanel),
     engine::field("PistolBuy", &MainMenuUI::PistolBuy),
     engine::field("M416Buy", &MainMenuUI::M416Buy),
     engine::field("Mp5Buy", &MainMenuUI::Mp5Buy),
     engine::field("SniperBuy", &MainMenuUI::SniperBuy),
     engine::field("PistolBuybt", &MainMenuUI::PistolBuybt),
     engine::field("M416Buybt", &MainMenuUI::M416Buybt),
     engine::field("Mp5Buybt", &MainMenuUI::Mp5Buybt),
     engine::field("SniperBuybt", &MainMenuUI::SniperBuybt),
     engine::field("PistolLocked", &MainMenuUI::PistolLocked),
     engine::field("M416Locked", &MainMenuUI::M416Locked),
     engine::field("Mp5Locked", &MainMenuUI::Mp5Locked),
     engine::field("SniperLocked", &MainMenuUI::SniperLocked),
     engine::field("PistolUnLocked", &MainMenuUI::PistolUnLocked),
     engine::field("M416UnLocked", &MainMenuUI::M416UnLocked),
     engine::field("Mp5UnLocked", &MainMenuUI::Mp5UnLocked),
     engine::field("SniperUnLocked", &MainMenuUI::SniperUnLocked),
     engine::field("PistolEquiped", &MainMenuUI::PistolEquiped),
     engine::field("M416Equiped", &MainMenuUI::M416Equiped),
     engine::field("Mp5Equiped", &MainMenuUI::Mp5Equiped),
     engine::field("SniperEquiped", &MainMenuUI::SniperEquiped),
     engine::field("GunTrackPad", &MainMenuUI::GunTrackPad),
     engine::field("Watch3DoBjectsCamera", &MainMenuUI::Watch3DoBjectsCamera),
     engine::field("TotalCoins", &MainMenuUI::TotalCoins),
     engine::field("TotalHealth", &MainMenuUI::TotalHealth),
     engine::field("TotalGrenades", &MainMenuUI::TotalGrenades),
     engine::field("settingPanel", &MainMenuUI::settingPanel),
     engine::field("customizationPanel", &MainMenuUI::customizationPanel),
     engine::field("Music", &MainMenuUI::Music),
     engine::field("InfoPanel1", &MainMenuUI::InfoPanel1),
     engine::field("InfoPanel2", &MainMenuUI::InfoPanel2),
     engine::field("InfoPanel3", &MainMenuUI::InfoPanel3),
     engine::field("GreenHole1", &MainMenuUI::GreenHole1),
     engine::field("GreenHole2", &MainMenuUI::GreenHole2),
     engine::field("GreenHole3", &MainMenuUI::GreenHole3),
     engine::field("Character1", &MainMenuUI::Character1),
     engine::field("Character2", &MainMenuUI::Character2),
     engine::field("Character3", &MainMenuUI::Character3),
     engine::field("MainMenuCharacter1", &MainMenuUI::MainMenuCharacter1),
     engine::field("MainMenuCharacter2", &MainMenuUI::MainMenuCharacter2),
     engine::field("MainMenuCharacter3", &MainMenuUI::MainMenuCharacter3),
     engine::field("BackBTForMainMenu", &MainMenuUI::BackBTForMainMenu),
     engine::field("BackBTForMainMenu1", &MainMenuUI::BackBTForMainMenu1),
     engine::field("EliteChallenge1", &MainMenuUI::EliteChallenge1),
     engine::field("iInfoPanel", &MainMenuUI::iInfoPanel),
     engine::field("iInfoButton", &MainMenuUI::iInfoButton),
     engine::field("SettingButton", &MainMenuUI::SettingButton),
     engine::field("PlayButton", &MainMenuUI::PlayButton),
     engine::field("ADSNotAvailable", &MainMenuUI::ADSNotAvailable),
     engine::field("InternetNotConnected", &MainMenuUI::InternetNotConnected),
     engine::field("ThousandCoinsGets", &MainMenuUI::ThousandCoinsGets),
     engine::field("OneHealthGets", &MainMenuUI::OneHealthGets),
     engine::field("OneGrenadeGets", &MainMenuUI::OneGrenadeGets),
     engine::field("Backbt", &MainMenuUI::Backbt)},
    {engine::operation("btn_Play", &MainMenuUI::btn_Play),
     engine::operation("btn_More_Fun", &MainMenuUI::btn_More_Fun),
     engine::operation("btn_rate_Now", &MainMenuUI::btn_rate_Now),
     engine::operation("Exit", &MainMenuUI::Exit),
     engine::operation("ShopPan", &MainMenuUI::ShopPan),
     engine::operation("CoinPan", &MainMenuUI::CoinPan),
     engine::operation("HealthPan", &MainMenuUI::HealthPan),
     engine::operation("GrenadePan", &MainMenuUI::GrenadePan),
     engine::operation("InventoryPan", &MainMenuUI::InventoryPan),
     engine::operation("SelectTeamPan", &MainMenuUI::SelectTeamPan),
     engine::operation("DailyBonusPan", &MainMenuUI::DailyBonusPan),
     engine::operation("EliteMissionPan", &MainMenuUI::EliteMissionPan),
     engine::operation("RoyaleBattlePan", &MainMenuUI::RoyaleBattlePan),
     engine::operation("CombatFieldPan", &MainMenuUI::CombatFieldPan),
     engine::operation("BacktoMainMenuPan", &MainMenuUI::BacktoMainMenuPan),
     engine::operation("BacktoMainMenuPan1", &MainMenuUI::BacktoMainMenuPan1),
     engine::operation("ShopBacktoMainMenuPan1", &MainMenuUI::ShopBacktoMainMenuPan1),
     engine::operation("InventoryBacktoMainMenuPan1", &MainMenuUI::InventoryBacktoMainMenuPan1),
     engine::operation("iInfoPanOn", &MainMenuUI::iInfoPanOn),
     engine::operation("iInfoPanOff", &MainMenuUI::iInfoPanOff),
     engine::operation("SettingOn", &MainMenuUI::SettingOn),
     engine::operation("SetingBack", &MainMenuUI::SetingBack),
     engine::operation("SoundOn", &MainMenuUI::SoundOn),
     engine::operation("SoundOff", &MainMenuUI::SoundOff),
     engine::operation("CustomizationOn", &MainMenuUI::CustomizationOn),
     engine::operation("CustomizationSave", &MainMenuUI::CustomizationSave),
     engine::operation("backOffromPanel", &MainMenuUI::backOffromPanel),
     engine::operation("ForwarePlaneCheck", &MainMenuUI::ForwarePlaneCheck),
     engine::operation("BackwardPlaneCheck", &MainMenuUI::BackwardPlaneCheck),
     engine::operation("ForwareCharacterCheck", &MainMenuUI::ForwareCharacterCheck),
     engine::operation("BackwardCharacterCheck", &MainMenuUI::BackwardCharacterCheck),
     engine::operation("CharacterSelect", &MainMenuUI::CharacterSelect)}};

namespace {
constexpr std::string_view kLevelSelection = "LevelSelection";
// Must stay a power of two, because awake tests the count with the mask kRateUsEvery - 1 and not
// with a division.
constexpr int kRateUsEvery = 8;  // "in rateus" when the count is a multiple of this
// Sizes the model and info arrays and is also the highest carousel position, so adding a weapon
// means extending both arrays in showWeapon too.
constexpr int kWeaponCount = 6;
constexpr int kCharacterCount = 3;

// Any character other than '1' or '0' does nothing, which is what gives '.' its meaning in the
// tables.
void setIf(char cell, SceneNode& n) {
    if (cell == '1') n.setActive(true);
    if (cell == '0') n.setActive(false);
}
}  // namespace

// One row of the panel-switching table: '1' shows, '0' hides, '.' leaves
// the node. Columns: Mainmenu Shop Inventory SelectTeam DaiyBonus Missions
// Coin Health Grenade Elite Royale Combat.
struct MainMenuUI::PanelRow {
    // When true, the interstitial is requested before any cell of the row is applied.
    bool interstitial;
    std::string_view cells;
};

namespace {
using PanelCells = std::string_view;
constexpr bool kAd = true;
constexpr bool kNoAd = false;
// Shows ShopPanel and hides the other five main columns. The six dots leave the inner panels
// alone, so a coin, health or grenade panel opened earlier keeps its state inside the shop.
constexpr PanelCells kShop = "010000......";
// The shop rows set two levels at once: ShopPanel as the container, then one of Coin, Health and
// Grenade, with the other two hidden. The mission columns stay untouched.
constexpr PanelCells kCoin = "010000100...";
constexpr PanelCells kHealth = "010000010...";
constexpr PanelCells kGrenade = "010000001...";
constexpr PanelCells kInventory = "001000......";
constexpr PanelCells kSelectTeam = "000100......";
constexpr PanelCells kDailyBonus = "000010......";
// MissionsPanel is the container for the three groups, so it is shown together with Elite while
// Royale and Combat are hidden. The dots skip the shop's inner panels, which are out of sight with
// ShopPanel hidden.
constexpr PanelCells kElite = "000001...100";
constexpr PanelCells kRoyale = "000001...010";
constexpr PanelCells kCombat = "000001...001";
// Every return hides the missions container too: left up, its tabs, briefing
// and challenges would stay drawn over the main panel and take its taps.
constexpr PanelCells kBackToMain = "100000...000";
// The panel loop stops at the shorter of row and column list, so a row missing a cell would
// quietly leave its last panels unchanged. Checking the length at compile time catches that; add
// new rows to the assertion below.
constexpr bool wholeRow(PanelCells cells) { return cells.size() == 12; }
static_assert(wholeRow(kShop) && wholeRow(kCoin) && wholeRow(kHealth) && wholeRow(kGrenade) &&
              wholeRow(kInventory) && wholeRow(kSelectTeam) && wholeRow(kDailyBonus) && wholeRow(kElite) &&
              wholeRow(kRoyale) && wholeRow(kCombat) && wholeRow(kBackToMain));
}  // namespace

// One row of the popup table. Columns: Watch3DoBjectsCamera ADSNotAvailable
// InternetNotConnected ThousandCoinsGets OneHealthGets OneGrenadeGets Backbt.
struct MainMenuUI::PopupRow {
    // Needs exactly one cell for each of the seven columns; unlike the panel rows, no compile-time
    // check covers it.
    std::string_view cells;
};

void MainMenuUI::apply(const PanelRow& row) {
    // Counted before anything is switched, so a BackMenu still waiting finds its ticket out of
    // date and does not replace the panel opened here.
    navigated();
    if (row.interstitial) showInterstitial();
    // The order must match the columns described above PanelRow, since a cell finds its node by
    // position alone. Every reference is dereferenced here, even for columns the row marks with
    // '.'.
    const std::array<SceneNode*, 12> column = {
        &*MainmenuPanel, &*ShopPanel,   &*InventoryPanel,    &*SelectTeamPanel,   &*DaiyBonusPanel,   &*MissionsPanel,
        &*CoinPanel,     &*HealthPanel, &*GrenadePanel,      &*EliteMissionPanel, &*RoyaleBattlePanel, &*CombatFieldPanel,
    };
    for (std::size_t c = 0; c < column.size() && c < row.cells.size(); ++c) setIf(row.cells[c], *column[c]);
}

// Popups lie over the current panel and do not count as navigation, so a delayed return already
// under way still completes while one is showing.
void MainMenuUI::apply(const PopupRow& row) {
    const std::array<SceneNode*, 7> column = {
        &*Watch3DoBjectsCamera, &*ADSNotAvailable, &*InternetNotConnected, &*ThousandCoinsGets,
        &*OneHealthGets,        &*OneGrenadeGets,  &*Backbt,
    };
    // The loop is bounded by the columns only, so a row shorter than seven cells would be read
    // past its end.
    for (std::size_t c = 0; c < column.size(); ++c) setIf(row.cells[c], *column[c]);
}

void MainMenuUI::showInterstitial() { AdsManagers::Instance->ShowInterstitial(); }

// ---- creation and the frame ----

void MainMenuUI::awake() {
    // Makes this menu the one reached through the static instance and the one registered to show
    // reward popups.
    instance = this;
    ads::RewardReceivers::popups.set(*this);
    AdsManagers::Instance->ShowBanner();
    world().device().setCursorLocked(false);
    Watch3DoBjectsCamera->setActive(true);
    srcBtnClick = node().addComponent<AudioSource>();
    // Audio pause and time scale belong to the world, not to this menu. A pause carried in from a
    // level would mute the menu and hold up its timed sequences.
    world().setAudioPaused(false);
    world().setTimeScale(1.0);

    Preferences progress = Preferences::Instance(world().store());
    // Counts menu creations in the store, so the number carries on from one visit to the next.
    progress.setRateUs(progress.RateUs() + 1);
    world().log().info("{}", progress.RateUs());
    // With a mask of 7, counts of 8, 16 and 24 give 0 and log the line, while 12 gives 4 and does
    // not. Only a log line depends on this test.
    if ((progress.RateUs() & (kRateUsEvery - 1)) == 0) world().log().info("in rateus");
}

void MainMenuUI::update() {
    const bool weapons = InventoryPanel->activeInHierarchy();
    // The upper panel and the gun track pad are exact opposites: the inventory being visible swaps
    // one for the other. Deriving this every frame spares the panel handlers from setting either.
    UpperPannel->setActive(!weapons);
    GunTrackPad->setActive(weapons);

    // Polled every frame, so a purchase written to the store shows up without anyone notifying the
    // menu.
    refreshOwnership();
    // Comes before refreshTopBar so that a group opened here gets its matching back and info
    // buttons in the same frame.
    openRequestedGroup();
    refreshTopBar();
    SettingButton->setActive(!SelectTeamPanel->activeInHierarchy());

    PrefsStore& store = world().store();
    // The counters are read straight from the store with no cached copy, so coins or kits granted
    // elsewhere appear on the next update.
    TotalCoins->text = fmt::format("{}", store.getInt(keys::coins));
    TotalGrenades->text = fmt::format("{}", store.getInt(keys::grenade));
    TotalHealth->text = fmt::format("{}", store.getInt(keys::healthKits));
}

void MainMenuUI::openRequestedGroup() {
    PrefsStore& store = world().store();
    // Pairs each request key with the panel it opens. The order matters when several keys hold 1:
    // all are consumed in one pass, and the last one in the list stays visible.
    const std::array<std::pair<std::string_view, SceneNode*>, 3> groups = {{
        {keys::EliteMissionPanel, &*EliteMissionPanel},
        {keys::RoyaleBattlePanel, &*RoyaleBattlePanel},
        {keys::CombatFieldPanel, &*CombatFieldPanel},
    }};
    for (const auto& [key, panel] : groups) {
        if (store.getInt(key) != 1) continue;
        MainmenuPanel->setActive(false);
        MissionsPanel->setActive(true);
        // Shows the requested group and hides the other two, since they share the missions
        // container and would otherwise overlap.
        for (const auto& [otherKey, other] : groups) other->setActive(other == panel);
        // Clears the request once it is served. Left at 1, it would reopen the group on every
        // frame and undo the player's way back to the main panel.
        store.setInt(key, 0);
    }
}

void MainMenuUI::refreshTopBar() {
    // Tested first, so the main panel's buttons win even if a mission group is still active in the
    // hierarchy.
    if (MainmenuPanel->activeInHierarchy()) {
        BackBTForMainMenu1->setActive(false);
        iInfoButton->setActive(true);
        BackBTForMainMenu->setActive(false);
    } else if (EliteMissionPanel->activeInHierarchy() || CombatFieldPanel->activeInHierarchy()) {
        // BackBTForMainMenu1 is hidden in this branch and the one above; the last branch leaves it
        // as it was.
        BackBTForMainMenu1->setActive(false);
        BackBTForMainMenu->setActive(true);
        iInfoButton->setActive(false);
    } else {
        // The Royale Battle group lands here too: info button, no back button.
        iInfoButton->setActive(true);
        BackBTForMainMenu->setActive(false);
    }
}

// ---- buttons ----

void MainMenuUI::btn_Play() {
    PlaySound();
    world().loadScene(kLevelSelection);
}

void MainMenuUI::btn_More_Fun() {
    PlaySound();
    world().device().openUrl(links::developerPage());
}

void MainMenuUI::btn_rate_Now() {
    PlaySound();
    world().device().openUrl(links::gameStorePage());
}

void MainMenuUI::Exit() { world().device().quit(); }

void MainMenuUI::ShopPan() { apply(PanelRow{kNoAd, kShop}); }
void MainMenuUI::CoinPan() { apply(PanelRow{kNoAd, kCoin}); }
void MainMenuUI::HealthPan() { apply(PanelRow{kNoAd, kHealth}); }
void MainMenuUI::GrenadePan() { apply(PanelRow{kNoAd, kGrenade}); }
void MainMenuUI::InventoryPan() { apply(PanelRow{kNoAd, kInventory}); }
void MainMenuUI::SelectTeamPan() { apply(PanelRow{kNoAd, kSelectTeam}); }
// The only panel opener in this group that asks for an interstitial; the others switch without
// one.
void MainMenuUI::DailyBonusPan() { apply(PanelRow{kAd, kDailyBonus}); }
void MainMenuUI::EliteMissionPan() { apply(PanelRow{kNoAd, kElite}); }
void MainMenuUI::RoyaleBattlePan() { apply(PanelRow{kNoAd, kRoyale}); }
void MainMenuUI::CombatFieldPan() { apply(PanelRow{kNoAd, kCombat}); }

void MainMenuUI::BacktoMainMenuPan() {
    showInterstitial();
    // navigated() gives the ticket for this request, and later navigation moves the count past it.
    // Asking twice therefore leaves only the second wait able to act.
    startSequence(BackMenu(navigated()));
}

// The delayed return belongs to the screen it was asked from: a panel the
// player opened meanwhile is not taken away from him.
TimedSequence MainMenuUI::BackMenu(std::uint64_t ticket) {
    co_await wait(kBackMenuWait);
    // If the return was asked at count 5 and the player then opens the shop, the count is 6 when
    // the wait ends and the shop stays open.
    if (ticket != navigations_) co_return;
    // No interstitial here, because BacktoMainMenuPan already asked for one before the wait began.
    apply(PanelRow{kNoAd, kBackToMain});
}

// The main panel's PLAY stays: hiding it here left level selection
// reachable only through Missions until the menu was loaded again.
void MainMenuUI::BacktoMainMenuPan1() { apply(PanelRow{kAd, kBackToMain}); }

void MainMenuUI::ShopBacktoMainMenuPan1() { apply(PanelRow{kAd, kBackToMain}); }
// Leaving the inventory returns to the same row as leaving the shop, but without the interstitial.
void MainMenuUI::InventoryBacktoMainMenuPan1() { apply(PanelRow{kNoAd, kBackToMain}); }

void MainMenuUI::iInfoPanOn() {
    navigated();
    // The camera node is off while the info panel is up; iInfoPanOff turns it on again, so the two
    // handlers must stay paired.
    Watch3DoBjectsCamera->setActive(false);
    iInfoPanel->setActive(true);
}

void MainMenuUI::iInfoPanOff() {
    navigated();
    showInterstitial();
    Watch3DoBjectsCamera->setActive(true);
    iInfoPanel->setActive(false);
}

void MainMenuUI::SettingOn() {
    navigated();
    // Remembers that settings were opened over the main panel, so that SetingBack can restore it.
    // This must be read before the panel is hidden below, or it would never be seen as active.
    if (MainmenuPanel->activeInHierarchy()) num = 1;
    PlaySound();
    MainmenuPanel->setActive(false);
    settingPanel->setActive(true);
}

void MainMenuUI::SetingBack() {
    navigated();
    // With num at 0, settings were opened from another panel and the main panel stays hidden.
    // Resetting it keeps this visit from affecting the next one.
    if (num == 1) {
        num = 0;
        MainmenuPanel->setActive(true);
    }
    PlaySound();
    settingPanel->setActive(false);
    // Closes customization as well, so going back works from either of the two panels.
    customizationPanel->setActive(false);
}

// Sound on and off switch the Music node alone; the click sound has its own source, created in
// awake.
void MainMenuUI::SoundOn() { Music->setActive(true); }
void MainMenuUI::SoundOff() { Music->setActive(false); }

void MainMenuUI::CustomizationOn() {
    navigated();
    // Swaps settings for customization without touching num, so the main panel can still be
    // restored by a later SetingBack.
    settingPanel->setActive(false);
    customizationPanel->setActive(true);
}

void MainMenuUI::CustomizationSave() {
    navigated();
    PlaySound();
    settingPanel->setActive(true);
    customizationPanel->setActive(false);
}

void MainMenuUI::PlaySound() {
    // The clip is assigned on every click, so a changed BtnClickClip is heard from the next click
    // on.
    srcBtnClick->clip = BtnClickClip;
    srcBtnClick->play();
}

// ---- popups ----

void MainMenuUI::adnotavailable() { apply(PopupRow{"0100001"}); }
// Read by column, 0010001 turns the camera node off, shows InternetNotConnected, hides the other
// four messages and shows Backbt. The message handlers leave just one message up, so a new popup
// replaces the previous one.
void MainMenuUI::InternetnotAVAIL() { apply(PopupRow{"0010001"}); }
void MainMenuUI::Thousndcoin() { apply(PopupRow{"0001001"}); }
void MainMenuUI::OneHEALTH() { apply(PopupRow{"0000101"}); }
void MainMenuUI::OneGrenade() { apply(PopupRow{".000011"}); }
// Hides all five messages together with the back button and turns the camera node on, whichever
// popup was open.
void MainMenuUI::backOffromPanel() { apply(PopupRow{"1000000"}); }

// ---- the weapon carousel ----

void MainMenuUI::showWeapon(int index) {
    // Positions run from 1 to 6. Anything else returns before a node is touched, so the weapon
    // already on display stays.
    if (index < 1 || index > kWeaponCount) return;
    const std::array<SceneNode*, kWeaponCount> models = {&*Ak47Gun, &*MachineGun, &*PistolGun,
                                                         &*M416Gun, &*Mp5Gun,     &*SniperGun};
    const std::array<SceneNode*, kWeaponCount> info = {&*Ak47InfoPanel, &*MachineGunInfoPanel, &*PistolInfoPanel,
                                                       &*M416InfoPanel, &*Mp5InfoPanel,        &*SniperInfoPanel};
    for (int k = 0; k < kWeaponCount; ++k) {
        // Position 3 matches at k = 2, so PistolGun and its info panel are shown and the other
        // five pairs are hidden. Both arrays must keep the same weapon order.
        models[static_cast<std::size_t>(k)]->setActive(k + 1 == index);
        info[static_cast<std::size_t>(k)]->setActive(k + 1 == index);
    }
}

void MainMenuUI::ForwarePlaneCheck(int value) {
    numbers += value;
    // Stops at the last weapon instead of wrapping: a step of 1 from 6 gives 7, which is set back
    // to 6. Only the upper end is limited here; showWeapon ignores positions below 1.
    if (numbers >= kWeaponCount) numbers = kWeaponCount;
    world().log().info("{}", numbers);
    showWeapon(numbers);
}

void MainMenuUI::BackwardPlaneCheck(int value) {
    numbers -= value;
    // Logged before the limit is applied, so stepping back by 1 from the first weapon logs 0 and
    // then shows weapon 1. The forward step logs the limited value.
    world().log().info("{}", numbers);
    if (numbers <= 1) numbers = 1;
    showWeapon(numbers);
}

void MainMenuUI::refreshOwnership() {
    struct Marks {
        std::string_view key;
        SceneNode* buy;
        SceneNode* buyButton;
        SceneNode* locked;
        SceneNode* unlocked;
        SceneNode* equipped;
    };
    // Ak47Gun and MachineGun have no row, so their ownership is not tracked here. Each row ties a
    // store key to the five nodes that change when that weapon is owned.
    const std::array<Marks, 4> weapons = {{
        {keys::Pistol, &*PistolBuy, &*PistolBuybt, &*PistolLocked, &*PistolUnLocked, &*PistolEquiped},
        {keys::M146, &*M416Buy, &*M416Buybt, &*M416Locked, &*M416UnLocked, &*M416Equiped},
        {keys::Mp5, &*Mp5Buy, &*Mp5Buybt, &*Mp5Locked, &*Mp5UnLocked, &*Mp5Equiped},
        {keys::Sniper, &*SniperBuy, &*SniperBuybt, &*SniperLocked, &*SniperUnLocked, &*SniperEquiped},
    }};
    PrefsStore& store = world().store();
    for (const Marks& w : weapons) {
        // Only the value 1 counts as owned. Other values leave the nodes as they are, so the
        // change goes one way: setting a key back to 0 does not bring the buy button back while
        // this menu is up.
        if (store.getInt(w.key) != 1) continue;
        w.buy->setActive(false);
        w.buyButton->setActive(false);
        w.equipped->setActive(true);
        w.locked->setActive(false);
        w.unlocked->setActive(true);
    }
}

// ---- the character carousel ----

void MainMenuUI::showCharacter(int index) {
    // Same rule as showWeapon, with positions 1 to 3; an index outside them keeps the current
    // character on display.
    if (index < 1 || index > kCharacterCount) return;
    const std::array<std::array<SceneNode*, 3>, kCharacterCount> rows = {{
        {&*Character1, &*GreenHole1, &*InfoPanel1},
        {&*Character2, &*GreenHole2, &*InfoPanel2},
        {&*Character3, &*GreenHole3, &*InfoPanel3},
    }};
    // A character's model, green hole and info panel switch together. Position 2 shows the second
    // row's three nodes and hides the six in the other rows.
    for (int k = 0; k < kCharacterCount; ++k)
        for (SceneNode* n : rows[static_cast<std::size_t>(k)]) n->setActive(k + 1 == index);
}

void MainMenuUI::ForwareCharacterCheck(int value) {
    numbers1 += value;
    // Holds the position at 3 instead of wrapping to the first character, so further forward taps
    // keep showing the last one.
    if (numbers1 >= kCharacterCount) numbers1 = kCharacterCount;
    showCharacter(numbers1);
}

void MainMenuUI::BackwardCharacterCheck(int value) {
    numbers1 -= value;
    // Logs the position before it is limited to 1, as the backward step of the weapon carousel
    // does.
    world().log().info("{}", numbers1);
    if (numbers1 <= 1) numbers1 = 1;
    showCharacter(numbers1);
}

void MainMenuUI::CharacterSelect() {
    const std::array<SceneNode*, kCharacterCount> carousel = {&*Character1, &*Character2, &*Character3};
    const std::array<SceneNode*, kCharacterCount> shown = {&*MainMenuCharacter1, &*MainMenuCharacter2,
                                                           &*MainMenuCharacter3};
    for (std::size_t k = 0; k < carousel.size(); ++k) {
        // The choice is read from the model that is visible, not from numbers1, so it also works
        // before a carousel button has been pressed. If no model is visible, the main menu's
        // characters keep their current state.
        if (!carousel[k]->activeInHierarchy()) continue;
        for (std::size_t m = 0; m < shown.size(); ++m) shown[m]->setActive(m == k);
    }
    // Done last because the return row hides SelectTeamPanel; models placed under that panel would
    // no longer count as active in the hierarchy. This way back also asks for an interstitial.
    BacktoMainMenuPan1();
}
