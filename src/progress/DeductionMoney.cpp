/*
 * Runs the shop wallet: each frame it notes which purchase panel is active, and a purchase then
 * spends stored coins on what the raised flags select. Grants go through an account that awake()
 * builds and start() publishes, so the forwarding calls in the header need awake() to have run.
 * The balance lives in the store, and coin only carries the running sum of one purchase. A
 * rewarded video is requested after the flag for its reward is stored.
 */
#include "progress/DeductionMoney.h"

#include "ads/AdsManagers.h"
#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"
#include "progress/StoredCount.h"

using namespace engine;

const engine::Linkable<DeductionMoney> DeductionMoney::links{
    {engine::field("GrenadesPanel", &DeductionMoney::GrenadesPanel),
     engine::field("HealthPanel", &DeductionMoney::HealthPanel),
     engine::field("GunPanel", &DeductionMoney::GunPanel)},
    {engine::operation("WatchAddforCoin", &DeductionMoney::WatchAddforCoin),
     engine::operation("WatchAddforHealth", &DeductionMoney::WatchAddforHealth),
     engine::operation("WatchAddforGrendae", &DeductionMoney::WatchAddforGrendae)}};

void DeductionMoney::Grants::GiveCoin() {
    if (auto store = store_.lock()) store->setInt(keys::coins, stored_count::add(store->getInt(keys::coins), kCoinGrant));
}

// Grenade follows the stored count only when a grant goes through this account; once the store is
// gone neither of them changes.
void DeductionMoney::Grants::GiveGrenade(std::int32_t count) {
    if (auto store = store_.lock()) {
        Grenade = stored_count::add(store->getInt(keys::grenade), count);
        store->setInt(keys::grenade, Grenade);
    }
}

void DeductionMoney::Grants::TransferHealth(std::int32_t count) {
    if (auto store = store_.lock())
        store->setInt(keys::healthKits, stored_count::add(store->getInt(keys::healthKits), count));
}

void DeductionMoney::awake() { grants_ = std::make_shared<Grants>(world().storeHandle()); }

void DeductionMoney::start() {
    instance = grants_;
    ads::RewardReceivers::wallet = grants_;
}

void DeductionMoney::update() {
    if (GrenadesPanel->activeInHierarchy()) {
        isGrenade = true;
    } else if (HealthPanel->activeInHierarchy()) {
        isHealth = true;
    } else if (GunPanel->activeInHierarchy()) {
        isGunPanel = true;
    } else {
        // The flags drop only in a frame where none of the three panels is active, so going
        // straight from one panel to another leaves both raised.
        isGrenade = isHealth = isGunPanel = false;
    }

    PrefsStore& store = world().store();
    if (store.getInt(keys::coins) <= 0) store.setInt(keys::coins, 0);
}

void DeductionMoney::DeductCoin(std::int32_t price) {
    PrefsStore& store = world().store();
    // Affordability is tested against the stored balance, which only the last
    // step rewrites: a tap with two panel flags set buys from both.
    coin = store.getInt(keys::coins);
    const std::int32_t balance = store.getInt(keys::coins);
    for (const PriceList::Pack& pack : prices.packs) {
        // Price alone selects a pack, so every pack at exactly this price is granted. With 1200
        // coins, a price of 500 and only isGrenade set, one match leaves coin at 700.
        if (pack.price != price || balance < price) continue;
        if (isGrenade) {
            coin -= price;
            GiveGrenade(pack.count);
        }
        if (isHealth) {
            coin -= price;
            TransferHealth(pack.count);
        }
    }
    if (isGunPanel) {
        for (const PriceList::Weapon& offer : prices.weapons) {
            if (offer.price != price || balance < price) continue;
            coin -= price;
            store.setInt(offer.key, 1);
        }
    }
    // Runs even when nothing matched, and then puts back the balance it read.
    store.setInt(keys::coins, coin);
}

void DeductionMoney::WatchAddforCoin() {
    world().store().setInt(keys::WatchaddCoin, 1);
    AdsManagers::Instance->ShowRewardedVideo();
}

void DeductionMoney::RewardAd() { WatchAddforCoin(); }

void DeductionMoney::WatchAddforHealth() {
    world().store().setInt(keys::WatchaddHealth, 1);
    AdsManagers::Instance->ShowRewardedVideo();
}

void DeductionMoney::WatchAddforGrendae() {
    world().store().setInt(keys::WatchaddGrenade, 1);
    AdsManagers::Instance->ShowRewardedVideo();
}

void DeductionMoney::IntersertitalAd() { AdsManagers::Instance->ShowRewardedVideo(); }
