#pragma once
// What the weapon table and the level files say, on the main menu's cards:
// each writes into its own node as the screen is built, so a card never
// says what the table does not.

#include "content/scenes/ScreenBuilder.h"
#include "content/scenes/ScreenData.h"
#include "platform/core/Component.h"
#include "platform/runtime/ComponentLinks.h"

#include <string>

namespace content {

// The wallet's price list (its DeductionMoney), from the weapon table.
class WeaponPrices : public engine::Component, public FilledOnBuild {
public:
    void fill() override;
    static const engine::Linkable<WeaponPrices> links;
};

// Every level's briefing, for the MissionUI on its node.
class LevelBriefings : public engine::Component, public FilledOnBuild {
public:
    void fill() override;
    static const engine::Linkable<LevelBriefings> links;
};

// One fact of a weapon (by name) or of a pack (by its place in the shop, from 1):
//   "title", "stats", "origin"  the weapon's card texts, into the node's Text
//   "picture"                   the weapon's icon, into the node's Image
//   "price"                     into the node's Text and its PriceTag, whichever it has
//   "count"                     the pack's count and then `noun`, into the node's Text
class WeaponFact : public engine::Component, public FilledOnBuild {
public:
    std::string weapon;
    int pack = 0;
    std::string fact;
    std::string noun;
    void fill() override;
    static const engine::Linkable<WeaponFact> links;
};

// What reading a screen cannot know: that each WeaponFact names a weapon or
// a pack of the table (one of them) and a fact that kind has. Throws
// DataFileError naming the file, the node and the field.
void checkShopFacts(const ScreenData& screen);

}  // namespace content
