/*
 * Copies weapon and pack data from the weapon table, and briefings for the levels, into components
 * on the menu's nodes. checkShopFacts() walks a parsed screen before anything is built and reports
 * bad facts against the file; the fill() methods later write the values into sibling components of
 * their own node. Both routes judge a WeaponFact with fault(), so a file and a hand-built node
 * obey the same rules.
 */
#include "content/scenes/ShopFacts.h"

#include "content/DataFileError.h"
#include "content/LevelTable.h"
#include "content/weapons/WeaponTable.h"
#include "frontend/MissionUI.h"
#include "frontend/PriceTag.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/DeductionMoney.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <optional>

using namespace engine;

namespace content {

namespace {

// Only the ceiling for the field as declared; fault() compares the number with the packs the table
// really has.
constexpr int kMostPacks = 9;

std::vector<std::string> carouselNames() { return {kCarouselWeapons.begin(), kCarouselWeapons.end()}; }

// These two lists split the facts declared in WeaponFact::links by kind. A new fact needs an entry
// there, one here and a branch in WeaponFact::fill().
constexpr std::string_view kWeaponFacts[] = {"title", "stats", "origin", "picture", "price"};
constexpr std::string_view kPackFacts[] = {"price", "count"};

template <std::size_t N>
bool among(std::string_view fact, const std::string_view (&facts)[N]) {
    return std::find(std::begin(facts), std::end(facts), fact) != std::end(facts);
}

// What is wrong with a fact of this weapon or pack, if anything.
std::optional<std::string> fault(const std::string& weapon, int pack, const std::string& fact) {
    // Exactly one must be given. Weapon "" with pack 0 compares true with true (neither), and a
    // named weapon with pack 2 compares false with false (both); either way it is a fault.
    if (weapon.empty() == (pack == 0)) return "names neither or both of a weapon and a pack";
    const std::size_t packs = weaponTable().packs.size();
    if (pack > static_cast<int>(packs)) return fmt::format("is pack {}, the shop has {}", pack, packs);
    if (!weapon.empty() && !among(fact, kWeaponFacts)) return fmt::format("is \"{}\", not a weapon's fact", fact);
    if (pack != 0 && !among(fact, kPackFacts)) return fmt::format("is \"{}\", not a pack's fact", fact);
    return std::nullopt;
}

void checkFacts(const ScreenData& screen, const NodeSpec& n) {
    for (const ComponentSpec& c : n.components) {
        if (c.type != className<WeaponFact>()) continue;
        // These start as WeaponFact's own members do, so a field left out of the file counts as
        // not given.
        std::string weapon, fact;
        int pack = 0;
        for (const FieldSpec& f : c.fields) {
            if (f.name == "weapon") weapon = std::get<std::string>(f.value);
            if (f.name == "pack") pack = static_cast<int>(std::get<std::int64_t>(f.value));
            if (f.name == "fact") fact = std::get<std::string>(f.value);
        }
        if (auto what = fault(weapon, pack, fact)) throw DataFileError(screen.file, c.field + ".fields", *what);
    }
    for (const NodeSpec& child : n.children) checkFacts(screen, child);
}

template <class T>
T& need(const Component& c) {
    T* t = c.node().getComponent<T>();
    if (!t) throw ContentError(fmt::format("node \"{}\" has no {}", c.node().name(), className<T>()));
    return *t;
}

}  // namespace

const Linkable<WeaponPrices> WeaponPrices::links{{}, {}};
const Linkable<LevelBriefings> LevelBriefings::links{{}, {}};
// Weapon and pack are each optional because the rule that exactly one is present spans both
// fields, which leaves it to fault().
const Linkable<WeaponFact> WeaponFact::links{
    {field("weapon", &WeaponFact::weapon, Need::Optional, carouselNames()),
     field("pack", &WeaponFact::pack, Need::Optional, Range{1, kMostPacks}),
     field("fact", &WeaponFact::fact, Need::Required, {"title", "stats", "origin", "picture", "price", "count"}),
     field("noun", &WeaponFact::noun)},
    {}};

void WeaponPrices::fill() { need<DeductionMoney>(*this).prices = priceList(weaponTable()); }

void LevelBriefings::fill() {
    auto& briefing = need<MissionUI>(*this);
    // Cleared first so that filling twice does not double the list. Level 1 lands at index 0.
    briefing.missions.clear();
    for (int level = 1; level <= kLevelCount; ++level) briefing.missions.push_back(briefingFor(level));
}

void WeaponFact::fill() {
    // Checked screens hold sound facts (checkShopFacts); this guards hand-built ones.
    if (auto what = fault(weapon, pack, fact)) throw ContentError(fmt::format("the fact on \"{}\" {}", node().name(), *what));
    const WeaponTable& table = weaponTable();
    const WeaponSpec* w = weapon.empty() ? nullptr : &table.weapon(weapon);
    // After fault() exactly one of `w` and `p` is set, and the branches below use it unchecked:
    // "picture" never comes with a pack, nor "count" with a weapon. Pack 1 is packs[0].
    const PackSpec* p = w ? nullptr : &table.packs[static_cast<std::size_t>(pack - 1)];
    if (fact == "price") {
        const int price = w ? w->price : p->price;
        // The tag and the text are independent; a node may have both, and one with neither is left
        // as it is.
        if (auto* tag = node().getComponent<PriceTag>()) tag->price = price;
        if (auto* text = node().getComponent<Text>()) text->text = fmt::format("{}", price);
    } else if (fact == "count") {
        need<Text>(*this).text = fmt::format("{} {}", p->count, noun);
    } else if (fact == "picture") {
        need<Image>(*this).picture = w->icon;
    } else if (fact == "title") {
        need<Text>(*this).text = w->title;
    } else if (fact == "stats") {
        need<Text>(*this).text =
            fmt::format("Damage {}\nFire rate {}/min\nMagazine {}", w->damage, w->shotsPerMinute(), w->magazine);
    } else if (fact == "origin") {
        need<Text>(*this).text = w->issued ? "Standard issue" : "Found in the field";
    }
}

void checkShopFacts(const ScreenData& screen) {
    for (const NodeSpec& n : screen.nodes) checkFacts(screen, n);
}

}  // namespace content
