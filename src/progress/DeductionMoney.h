#pragma once
// DeductionMoney: the wallet. Spends coins in the shop (the panel flags say
// what a price buys), pays grants, and starts the rewarded videos that pay
// coins, health kits or grenades by raising a reward flag first.
//
// The grants use nothing of the component but the store and Grenade, and
// they must stay callable through `instance` after the wallet's scene is
// gone (a level-skip reward pays a grenade from the level scene). So they
// live on a small account that `instance` shares and that reaches the store
// through a handle that cannot dangle.

#include "ads/RewardReceivers.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "progress/PriceList.h"

#include <cstdint>
#include <memory>
#include "platform/runtime/ComponentLinks.h"

namespace engine {
class PrefsStore;
}

class DeductionMoney : public engine::Component {
public:
    static const engine::Linkable<DeductionMoney> links;
    class Grants final : public ads::RewardWallet {
    public:
        explicit Grants(std::weak_ptr<engine::PrefsStore> store) : store_(std::move(store)) {}

        std::int32_t Grenade = 0;  // the grenade count written by the last grenade grant

        void GiveCoin() override;  // +1000 coins
        void GiveGrenade(std::int32_t count) override;
        void TransferHealth(std::int32_t count) override;

    private:
        std::weak_ptr<engine::PrefsStore> store_;
    };

    static constexpr std::int32_t kCoinGrant = 1000;

    bool isGrenade = false;
    bool isHealth = false;
    bool isGunPanel = false;
    engine::Ref<engine::SceneNode> GrenadesPanel{"GrenadesPanel"};
    engine::Ref<engine::SceneNode> HealthPanel{"HealthPanel"};
    engine::Ref<engine::SceneNode> GunPanel{"GunPanel"};
    std::int32_t coin = 0;  // working balance during a purchase
    PriceList prices;       // set in the scene, from the weapon table
    // The grants of the most recently started wallet.
    static inline std::shared_ptr<Grants> instance;

    void awake() override;
    void start() override;
    void update() override;

    std::int32_t Grenade() const { return grants_->Grenade; }
    void GiveCoin() { grants_->GiveCoin(); }
    void GiveGrenade(std::int32_t count) { grants_->GiveGrenade(count); }
    void TransferHealth(std::int32_t count) { grants_->TransferHealth(count); }

    void DeductCoin(std::int32_t price);
    void WatchAddforCoin();
    void RewardAd();
    void WatchAddforHealth();
    void WatchAddforGrendae();
    void IntersertitalAd();

private:
    std::shared_ptr<Grants> grants_;
};
