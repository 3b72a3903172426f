#include "frontend/PriceTag.h"

#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/DeductionMoney.h"
#include "progress/StoreKeys.h"

bool PriceTag::affordable() const { return world().store().getInt(keys::coins) >= price; }

void PriceTag::Buy() {
    if (affordable()) {
        wallet->DeductCoin(price);
    } else {
        wallet->WatchAddforCoin();
    }
}

void PriceTag::refresh() {
    const bool enough = affordable();
    caption->text = enough ? buyCaption : shortCaption;
    caption->fontSize = enough ? buyFontSize : shortFontSize;
    face->color = enough ? buyColor : shortColor;
}
