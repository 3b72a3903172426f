#pragma once
// Every key the game keeps in the PrefsStore: the whole persistent state.
// Yes/no values are ints 1 and 0 and readers test for exactly 1; the layout
// flags hold the string "true". Each constant is named for what it holds;
// its text is the stored name, which must not be "corrected": saves in the
// field carry them.

#include <array>
#include <string>
#include <string_view>

namespace keys {

// Progress record (Preferences). Absent: level 1, levelUnlock 1, score 0,
// rateUs 1, control 1, swordSelected 1, sword1Unlock 0, sword2Unlock 0.
inline constexpr std::string_view level = "level";
inline constexpr std::string_view levelUnlock = "levelUnlock";
inline constexpr std::string_view coins = "score";  // the coin balance
inline constexpr std::string_view menuStarts = "rateUs";  // main-menu starts
inline constexpr std::string_view control = "control";
inline constexpr std::string_view swordSelected = "swordSelected";
inline constexpr std::string_view sword1Unlock = "sword1Unlock";
inline constexpr std::string_view sword2Unlock = "sword2Unlock";

// Consumables and weapons.
inline constexpr std::string_view grenade = "grenade";
inline constexpr std::string_view healthKits = "GiveHealth";  // health kits owned
inline constexpr std::string_view Pistol = "Pistol";
inline constexpr std::string_view M146 = "M146";  // the M416 rifle
inline constexpr std::string_view Mp5 = "Mp5";
inline constexpr std::string_view Sniper = "Sniper";

// Reward flags: what the rewarded video now being requested pays.
inline constexpr std::string_view WatchaddCoin = "WatchaddCoin";
inline constexpr std::string_view WatchaddHealth = "WatchaddHealth";
inline constexpr std::string_view WatchaddGrenade = "WatchaddGrenade";
inline constexpr std::string_view SkipLevel = "SkipLevel";
inline constexpr std::array<std::string_view, 4> rewardFlags = {WatchaddCoin, WatchaddHealth, WatchaddGrenade,
                                                                SkipLevel};

// One-shot keys for the main menu: open the missions panel on a group.
inline constexpr std::string_view EliteMissionPanel = "EliteMissionPanel";  // levels 1-10
inline constexpr std::string_view RoyaleBattlePanel = "RoyaleBattlePanel";  // levels 11-20
inline constexpr std::string_view CombatFieldPanel = "CombatFieldPanel";    // levels 21-30

// "level12".."level20" and "level22".."level30": the player moved on to that
// level with the next-level button. There is no key for 11 or 21.
bool hasLevelKey(int n);
std::string levelKey(int n);  // only for levels where hasLevelKey holds

inline constexpr std::string_view levelScore = "diamond";  // running level score
inline constexpr std::string_view privacyAccepted = "accept";  // privacy policy accepted
inline constexpr std::string_view sumQuestionRight = "notchild";  // the gate's sum: 1 right, 0 wrong, absent never asked
inline constexpr std::string_view LastChestOpen = "LastChestOpen";  // ticks, decimal text

// Control layout: per on-screen control three floats <word>X/Y/Z and the
// flag "Customized<n>" holding "true" once dragged.
struct LayoutFamily {
    std::string_view word;
    int number;
};
inline constexpr std::array<LayoutFamily, 11> layoutFamilies = {{
    {"Fire", 1},
    {"Zoom", 2},
    {"GunChange", 3},
    {"GunPickup", 4},
    {"GunDrop", 5},
    {"Jump", 6},
    {"Movement", 7},
    {"Reload", 8},
    {"Run", 9},
    {"Crouch", 10},
    {"Gernade", 11},
}};
std::string layoutX(const LayoutFamily& f);
std::string layoutY(const LayoutFamily& f);
std::string layoutZ(const LayoutFamily& f);
std::string layoutFlag(const LayoutFamily& f);
inline constexpr std::string_view layoutCustomized = "true";
// Beside each family, the control's look: floats <word>Size and
// <word>Opacity, multiples of its authored size and opacity (absent: 1).
std::string layoutSize(const LayoutFamily& f);
std::string layoutOpacity(const LayoutFamily& f);
// 1: the left-handed layout (every control at the mirror of its place) is on.
inline constexpr std::string_view leftHanded = "leftHanded";

// The player's settings (PlayerSettings): floats but for the yes/no ints.
inline constexpr std::string_view lookSensitivity = "lookSensitivity";
inline constexpr std::string_view aimSensitivity = "aimSensitivity";
inline constexpr std::string_view invertY = "invertY";
inline constexpr std::string_view aimAssist = "aimAssist";
inline constexpr std::string_view musicVolume = "musicVolume";
inline constexpr std::string_view soundVolume = "soundVolume";
inline constexpr std::string_view shadows = "shadows";
inline constexpr std::string_view renderScale = "renderScale";

}  // namespace keys
