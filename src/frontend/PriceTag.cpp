/*
 * Decides between buying and the video offer by comparing the stored coins with the price. refresh
 * and Buy both go through affordable, so the look of the button and its action follow the same
 * rule.
 */
#include "frontend/PriceTag.h"

#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/DeductionMoney.h"
#include "progress/StoreKeys.h"

const engine::Linkable<PriceTag> PriceTag::links{
    {engine::field("price", &PriceTag::price),
     engine::field("buyCaption", &PriceTag::buyCaption),
     engine::field("shortCaption", &PriceTag::shortCaption),
     engine::field("buyColor", &PriceTag::buyColor),
     engine::field("shortColor", &PriceTag::shortColor),
     engine::field("buyFontSize", &PriceTag::buyFontSize),
     engine::field("shortFontSize", &PriceTag::shortFontSize),
     engine::field("caption", &PriceTag::caption),
     engine::field("face", &PriceTag::face),
     engine::field("wallet", &PriceTag::wallet)},
    {engine::operation("Buy", &PriceTag::Buy)}};

// An exact match is enough: with a price of 500, 500 coins buy and 499 do not.
bool PriceTag::affordable() const { return world().store().getInt(keys::coins) >= price; }

void PriceTag::Buy() {
    if (affordable()) {
        wallet->DeductCoin(price);
    } else {
        wallet->WatchAddforCoin();
    }
}

void PriceTag::refresh() {
    // Read once so that caption, font size and colour agree with each other.
    const bool enough = affordable();
    caption->text = enough ? buyCaption : shortCaption;
    caption->fontSize = enough ? buyFontSize : shortFontSize;
    face->color = enough ? buyColor : shortColor;
}
