/*
 * Reads the weapon table from JSON, refuses it at the first fault, and then serves lookups and the
 * wallet's price list from it. Rounds are read before weapons because each weapon names its rounds
 * and is given their id. Weapons must follow the order of kCarouselWeapons, and checks across
 * rows, such as repeated prices and keys, run once the rows are in. weaponTable() keeps one table
 * for the process, so references taken from it stay valid.
 */
#include "content/weapons/WeaponTable.h"

#include "content/DataFile.h"
#include "content/levels/LevelLibrary.h"
#include "platform/audio/ClipSynth.h"
#include "platform/render/Pictures.h"
#include "progress/StoreKeys.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace content {

namespace {

namespace pictures = engine::render::pictures;

// Bounds a sane table stays inside; they catch a slipped digit, not taste.
constexpr float kMostDamage = 1000.0f;  // hit points
// Also the floor for a reload. Being above zero, it keeps the division in shotsPerMinute() finite
// for a table read from a file.
constexpr float kShortestInterval = 0.01f;  // seconds
constexpr float kLongestInterval = 10.0f;
constexpr int kLargestMagazine = 1000;
constexpr float kMostForce = 10000.0f;  // newtons
// Bounds both the spread and the kick.
constexpr float kWidestAngle = 45.0f;   // degrees
constexpr float kMostZoom = 10.0f;      // times; a weapon without one does not zoom (1)
constexpr float kLongestReload = 30.0f;  // seconds
constexpr int kMostRounds = 10000;
constexpr int kHighestPrice = 1'000'000;  // coins
constexpr int kLargestPack = 1000;
constexpr float kWidestBlast = 100.0f;  // metres
constexpr double kSecondsPerMinute = 60.0;

constexpr std::array<std::string_view, 6> kShotSounds = {engine::clips::kShotAk47,  engine::clips::kShotMachineGun,
                                                         engine::clips::kShotPistol, engine::clips::kShotM416,
                                                         engine::clips::kShotMp5,   engine::clips::kShotSniper};
constexpr std::array<std::string_view, 4> kGunPictures = {pictures::kPistol, pictures::kM416, pictures::kMp5,
                                                          pictures::kSniper};
constexpr std::array<std::string_view, 4> kOwnershipKeys = {keys::Pistol, keys::M146, keys::Mp5, keys::Sniper};

// Returns the text if it is one of `names`; otherwise the fault lists every accepted name.
// Checking sounds, icons and keys here brings a misspelt one to light at load, not at first use.
template <std::size_t N>
std::string oneOf(JsonFields& o, std::string_view key, const std::array<std::string_view, N>& names) {
    std::string s = o.text(key);
    if (std::find(names.begin(), names.end(), s) != names.end()) return s;
    std::string options;
    for (std::string_view name : names) options += (options.empty() ? "" : ", ") + std::string(name);
    o.fail(o.at(key), fmt::format("is \"{}\", not one of {}", s, options));
}

RoundsSpec readRounds(const json& j, const std::string& path, const std::string& file, int id) {
    JsonFields o(j, path, file);
    RoundsSpec r;
    r.name = o.text("name");
    r.title = o.text("title");
    r.id = id;
    r.pocket = o.integer("pocket", 0, kMostRounds);
    r.box = o.integer("box", 1, kMostRounds);
    // Comes after the last field is read, since unknown keys are faults and a key counts as known
    // once it has been asked for. A new field must be read above this call.
    o.finish();
    return r;
}

EnemyFireSpec readEnemyFire(const json& j, const std::string& path, const std::string& file) {
    JsonFields o(j, path, file);
    EnemyFireSpec f;
    f.damage = o.number("damage", 1.0f, kMostDamage);
    f.shotInterval = o.number("shotInterval", kShortestInterval, kLongestInterval);
    f.hitChanceNear = o.number("hitChanceNear", 0.0f, 1.0f);
    f.hitChanceFar = o.number("hitChanceFar", 0.0f, 1.0f);
    o.finish();
    return f;
}

WeaponSpec readWeapon(const json& j, const std::string& path, const std::string& file,
                      const std::vector<RoundsSpec>& rounds) {
    JsonFields o(j, path, file);
    WeaponSpec w;
    w.name = o.text("name");
    w.title = o.text("title");
    w.damage = o.number("damage", 1.0f, kMostDamage);
    w.shotInterval = o.number("shotInterval", kShortestInterval, kLongestInterval);
    w.magazine = o.integer("magazine", 1, kLargestMagazine);
    const std::string loads = o.text("rounds");
    // The file names the rounds by text, but the weapon keeps only the id, so `rounds` must
    // already be complete here.
    const auto kind = std::find_if(rounds.begin(), rounds.end(), [&](const RoundsSpec& r) { return r.name == loads; });
    if (kind == rounds.end()) o.fail(o.at("rounds"), fmt::format("is \"{}\", not a kind of rounds of the table", loads));
    w.roundsId = kind->id;
    w.launchForce = o.number("launchForce", 1.0f, kMostForce);
    w.spread = o.number("spread", 0.0f, kWidestAngle);
    w.reload = o.number("reload", kShortestInterval, kLongestReload);
    w.kick = o.number("kick", 0.0f, kWidestAngle);
    // The last argument is the default: a weapon without "zoom" gets 1.
    w.zoom = o.number("zoom", 1.0f, kMostZoom, 1.0f);
    w.sound = oneOf(o, "sound", kShotSounds);
    w.icon = oneOf(o, "icon", kGunPictures);
    w.issued = o.boolean("issued", false);
    const bool priced = o.has("price");
    const bool keyed = o.has("key");
    // One without the other is a fault, reported on the key that is missing: a price alone is
    // reported at "key".
    if (priced != keyed)
        o.fail(o.at(priced ? "key" : "price"), "is missing: a weapon for sale has a price and an ownership key");
    if (priced) {
        w.price = o.integer("price", 1, kHighestPrice);
        w.key = oneOf(o, "key", kOwnershipKeys);
        if (w.issued) o.fail(o.at("price"), "an issued weapon is not sold");
    }
    // The level files arm enemies with the weapons for sale, and only those.
    if (o.has("enemy")) {
        // Being for sale and having an "enemy" block go together. An unsold weapon with the block
        // fails here, and a sold one without it fails below.
        if (!priced) o.fail(o.at("enemy"), "enemies carry only the weapons for sale");
        w.enemy = readEnemyFire(o.need("enemy"), o.at("enemy"), file);
    } else if (priced) {
        o.fail(o.at("enemy"), "is missing: enemies carry the weapons for sale");
    }
    o.finish();
    return w;
}

// The wallet tells what a tap buys by its price alone, so prices within one
// list must differ.
template <class Item>
void pricesDiffer(const JsonFields& o, const std::vector<Item>& items, const std::string& list) {
    std::set<int> seen;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Weapons that are not sold share the price 0, so it is passed over. With prices 0, 0,
        // 500, 500 the fault falls on index 3, the second 500.
        if (items[i].price == 0) continue;
        if (!seen.insert(items[i].price).second)
            o.fail(itemPath(list, i) + ".price", fmt::format("is {}, the price of another one", items[i].price));
    }
}

// Rounds kinds, weapons or packs in one list: far more than the shop holds.
constexpr std::size_t kMostRows = 64;

WeaponTable readTable(const json& j, const std::string& file) {
    JsonFields o(j, "", file);
    WeaponTable t;
    t.file = file;

    const json& rounds = o.list("rounds", kMostRows);
    // An empty list is refused because roundsFor() falls back on the first entry.
    if (rounds.empty()) o.fail("rounds", "is empty");
    std::set<std::string> roundNames;
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        // Ids are places in the list counted from 1, so reordering the rounds in the file
        // renumbers them.
        t.rounds.push_back(readRounds(rounds[i], itemPath("rounds", i), file, static_cast<int>(i) + 1));
        if (!roundNames.insert(t.rounds.back().name).second)
            o.fail(itemPath("rounds", i) + ".name", fmt::format("is \"{}\" again", t.rounds.back().name));
    }

    const json& weapons = o.list("weapons", kMostRows);
    // Stops at the shorter of the two lists, which keeps kCarouselWeapons[i] in range. A wrong
    // length is reported only after the loop, so a weapon left out of the middle shows up first as
    // a wrong name at its place.
    for (std::size_t i = 0; i < weapons.size() && i < kCarouselWeapons.size(); ++i) {
        t.weapons.push_back(readWeapon(weapons[i], itemPath("weapons", i), file, t.rounds));
        if (t.weapons.back().name != kCarouselWeapons[i])
            o.fail(itemPath("weapons", i) + ".name",
                   fmt::format("is \"{}\", the shop's weapon {} is {}", t.weapons.back().name, i + 1, kCarouselWeapons[i]));
        // The place alone decides what is for sale: weapons before kFirstSoldPlace must have no
        // price, those from it on must have one.
        const bool forSale = i >= kFirstSoldPlace;
        if (t.weapons.back().sold() != forSale)
            o.fail(itemPath("weapons", i) + ".price", forSale ? fmt::format("is missing: the shop sells the {}", kCarouselWeapons[i])
                                                              : fmt::format("the {} is not sold", kCarouselWeapons[i]));
    }
    if (weapons.size() != kCarouselWeapons.size())
        o.fail("weapons", fmt::format("lists {} weapons, the shop has {}", weapons.size(), kCarouselWeapons.size()));
    // Weapons and packs are compared separately, so a pack may cost the same as a weapon.
    pricesDiffer(o, t.weapons, "weapons");
    std::set<std::string> owned;
    // Each sold weapon needs an ownership key of its own; the later of two that share one is
    // reported.
    for (std::size_t i = 0; i < t.weapons.size(); ++i)
        if (t.weapons[i].sold() && !owned.insert(t.weapons[i].key).second)
            o.fail(itemPath("weapons", i) + ".key", fmt::format("is \"{}\", another weapon's key", t.weapons[i].key));

    {
        JsonFields g(o.need("grenade"), "grenade", file);
        t.grenadeDamage = g.number("damage", 1.0f, kMostDamage);
        t.grenadeBlastRadius = g.number("blastRadius", 0.1f, kWidestBlast);
        g.finish();
    }

    const json& packs = o.list("packs", kMostRows);
    if (packs.empty()) o.fail("packs", "is empty");
    // File order is shop order: a WeaponFact with pack 1 shows the first entry, so moving packs in
    // the file changes what the cards say.
    for (std::size_t i = 0; i < packs.size(); ++i) {
        JsonFields p(packs[i], itemPath("packs", i), file);
        PackSpec pack;
        pack.price = p.integer("price", 1, kHighestPrice);
        pack.count = p.integer("count", 1, kLargestPack);
        p.finish();
        t.packs.push_back(pack);
    }
    pricesDiffer(o, t.packs, "packs");
    o.finish();
    return t;
}

}  // namespace

int WeaponSpec::shotsPerMinute() const {
    // Rounded, not cut off: 0.1 s held as a float is slightly more than 0.1, which gives about
    // 599.99999 and would truncate to 599 instead of 600.
    return static_cast<int>(std::lround(kSecondsPerMinute / static_cast<double>(shotInterval)));
}

const WeaponSpec& WeaponTable::weapon(std::string_view name) const {
    const auto it = std::find_if(weapons.begin(), weapons.end(), [&](const WeaponSpec& w) { return w.name == name; });
    // `file` was stored by readTable(), so even a lookup long after loading names the table it
    // failed in.
    if (it == weapons.end()) throw DataFileError(file, "weapons", fmt::format("has no weapon \"{}\"", name));
    return *it;
}

const RoundsSpec& WeaponTable::roundsFor(int id) const {
    const auto it = std::find_if(rounds.begin(), rounds.end(), [&](const RoundsSpec& r) { return r.id == id; });
    // An unknown id gives the first kind of rounds instead of a fault, unlike roundsNamed(), which
    // throws.
    return it != rounds.end() ? *it : rounds.front();
}

const RoundsSpec& WeaponTable::roundsNamed(std::string_view name) const {
    const auto it = std::find_if(rounds.begin(), rounds.end(), [&](const RoundsSpec& r) { return r.name == name; });
    if (it == rounds.end()) throw DataFileError(file, "rounds", fmt::format("has no rounds \"{}\"", name));
    return *it;
}

// Packs keep their order and pair a price with a count. Weapons pair a price with an ownership
// key, and those not sold are left out.
PriceList priceList(const WeaponTable& table) {
    PriceList prices;
    for (const PackSpec& p : table.packs) prices.packs.push_back({p.price, p.count});
    for (const WeaponSpec& w : table.weapons)
        if (w.sold()) prices.weapons.push_back({w.price, w.key});
    return prices;
}

std::filesystem::path weaponTablePath(const std::filesystem::path& dataDir) { return dataDir / "weapons.json"; }

WeaponTable parseWeaponTable(std::string_view text, const std::string& file) {
    return readGuarded(file, [&] { return readTable(parseJson(text, file), file); });
}

WeaponTable readWeaponTable(const std::filesystem::path& path) {
    const std::string file = path.string();
    // The guard here also covers reading the file from disk; the one inside parseWeaponTable()
    // covers only the parsing.
    return readGuarded(file, [&] { return parseWeaponTable(readDataFile(path), file); });
}

const WeaponTable& weaponTable() {
    static std::unique_ptr<const WeaponTable> table;
    // The pointer is set only after a complete read, so a failed load leaves it null and the next
    // call reads the file again.
    if (!table) table = std::make_unique<const WeaponTable>(readWeaponTable(weaponTablePath(dataDirectory())));
    return *table;
}

}  // namespace content
