#pragma once
// The weapon table, data/weapons.json: every number of the player's guns, the
// rounds they take, the grenade, and the shop's prices. The player's rig, the
// shop cards, the wallet's price list and the level reader all read it, so a
// card can never say what the gun does not do.
//
// Read once per process like the levels (and before them: the level reader
// checks enemy weapons against it), with the same discipline: the first fault
// throws DataFileError naming the file and the field.

#include "content/DataFileError.h"
#include "progress/PriceList.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// The shop carousel's six places, in order (the menu has a model and a card
// for each): the table lists exactly these weapons, in this order.
inline constexpr std::array<std::string_view, 6> kCarouselWeapons = {"Ak47", "MachineGun", "Pistol",
                                                                     "M416", "Mp5",        "Sniper"};
// The first two are only shown; from this place on each is sold.
inline constexpr std::size_t kFirstSoldPlace = 2;

struct RoundsSpec {
    std::string name;   // what a weapon's "rounds" names
    std::string title;  // the inventory item's title
    int id = 0;         // the ammunition item id: its place in the list, from 1
    int pocket = 0;     // rounds the player carries at a level's start
    int box = 0;        // rounds in one ammunition box of a level
};

// How an enemy soldier fires the weapon: numbers of its own, since a person
// must live through a fight the player's numbers would end in a second. The
// weapon sets the fight's rhythm: a Sniper hits seldom and hard, even from
// afar; an Mp5 often and lightly, and little beyond close range.
struct EnemyFireSpec {
    float damage = 0.0f;         // hit points a shot that lands takes
    float shotInterval = 0.0f;   // seconds between shots
    float hitChanceNear = 0.0f;  // 0..1: the chance a shot is aimed to hit, at 0 m
    float hitChanceFar = 0.0f;   // 0..1: the same at the soldier's far range and beyond
};

struct WeaponSpec {
    std::string name;          // the kit weapon's name
    std::string title;         // on its shop card
    float damage = 0.0f;       // hit points a shot takes
    float shotInterval = 0.0f; // seconds between shots
    int magazine = 0;          // rounds a full magazine holds
    int roundsId = 0;          // RoundsSpec::id of what it is loaded with
    float launchForce = 0.0f;  // newtons on the projectile for one fixed step
    float spread = 0.0f;       // degrees
    float reload = 0.0f;       // seconds
    float kick = 0.0f;         // degrees of recoil upwards per shot
    float zoom = 1.0f;         // times the view is magnified while aiming; 1: none
    std::string sound;         // the shot's clip
    std::string icon;          // picture on the card and the slot HUD
    bool issued = false;       // every player carries it from the start
    int price = 0;             // coins; 0: not sold
    std::string key;           // ownership key of a sold weapon
    std::optional<EnemyFireSpec> enemy;  // every sold weapon: enemies carry those

    bool sold() const { return price > 0; }
    // What the card shows as the fire rate: shots a minute, whole.
    int shotsPerMinute() const;
};

struct PackSpec {
    int price = 0;  // coins
    int count = 0;  // grenades or health kits it buys
};

struct WeaponTable {
    std::string file;
    std::vector<RoundsSpec> rounds;   // the first is what a box holds for an empty hand
    std::vector<WeaponSpec> weapons;  // in carousel order
    float grenadeDamage = 0.0f;       // hit points at the blast
    float grenadeBlastRadius = 0.0f;  // metres
    std::vector<PackSpec> packs;      // the grenade and health-kit packs, shop order

    const WeaponSpec& weapon(std::string_view name) const;  // a name of kCarouselWeapons
    const RoundsSpec& roundsFor(int id) const;              // the first kind for an unknown id
    const RoundsSpec& roundsNamed(std::string_view name) const;
};

// The wallet's prices: the packs, and the sold weapons with their keys.
PriceList priceList(const WeaponTable& table);

std::filesystem::path weaponTablePath(const std::filesystem::path& dataDir);
WeaponTable parseWeaponTable(std::string_view text, const std::string& file);
WeaponTable readWeaponTable(const std::filesystem::path& path);

// The data directory's table (LevelLibrary.h says where that is), read on
// first use; a failed read throws again on the next call.
const WeaponTable& weaponTable();

}  // namespace content
