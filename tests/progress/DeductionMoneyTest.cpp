/*
 * Checks purchases and grants of coins, grenades, health kits and guns by the values that end up
 * in the store. The fixture loads a small shop scene whose three panels start closed. What a price
 * buys depends on the panel flags the wallet picked up in a frame, so a test opens a panel, lets a
 * frame run and then deducts. Grants go through a static instance that stays usable after the
 * scene has been replaced. Further tests cover the upper limit of the counts and the flags raised
 * by the reward video buttons.
 */
#include "ads/AdsManagers.h"
#include "content/weapons/WeaponTable.h"
#include "platform/store/PrefsStore.h"
#include "progress/DeductionMoney.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

using namespace engine;

namespace {

struct WalletTest : testing_support::EngineTest {
    // Filled in by the scene function below. Loading "Elsewhere" removes the component, so the
    // pointer must not be used after that.
    DeductionMoney* wallet = nullptr;
    SceneNode* grenades = nullptr;
    SceneNode* health = nullptr;
    SceneNode* guns = nullptr;

    void SetUp() override {
        store().setInt(keys::privacyAccepted, 1);  // the player answered the consent panel in an earlier run
        world().registerScene("Shop", [this](World& w) {
            w.createNode("Ads").addComponent<AdsManagers>();
            grenades = &w.createNode("Grenades");
            health = &w.createNode("Health");
            guns = &w.createNode("Guns");
            for (auto* p : {grenades, health, guns}) p->setActive(false);
            wallet = &w.createNode("Wallet").addComponent<DeductionMoney>();
            wallet->prices = content::priceList(content::weaponTable());  // as the menu scene sets them
            wallet->GrenadesPanel = *grenades;
            wallet->HealthPanel = *health;
            wallet->GunPanel = *guns;
        });
        world().registerScene("Elsewhere", [](World& w) { w.createNode("nothing"); });
        world().loadSceneNow("Shop");
        frames(1);
    }
    // A frame with every panel closed first, so no flag carries over.
    void open(SceneNode* panel) {
        for (auto* p : {grenades, health, guns}) p->setActive(false);
        frames(1);
        panel->setActive(true);
        // The wallet notices the open panel during this frame, so DeductCoin has to come after it.
        frames(1);
    }
    int stored(std::string_view key) { return store().getInt(key); }
};

// Panel and price together pick the goods: 5000 buys 3 grenades on panel 0, 3 kits on panel 1 and
// nothing on panel 2. A balance equal to the price is enough, one coin less is not, and a refused
// purchase leaves the coins untouched.
TEST_F(WalletTest, PurchaseTable) {
    struct Case {
        const char* name;
        int panel;  // 0 grenades, 1 health, 2 guns
        int coins;
        int price;
        int scoreAfter;
        int grenadesAfter;
        int kitsAfter;
        std::string_view weaponKey;  // empty: none bought
    };
    const Case cases[] = {
        {"9999 cannot buy 10000 grenades", 0, 9999, 10000, 9999, 0, 0, {}},
        {"10 grenades", 0, 10000, 10000, 0, 10, 0, {}},
        {"7 grenades", 0, 7000, 7000, 0, 7, 0, {}},
        {"5000 buys 3 grenades", 0, 12000, 5000, 7000, 3, 0, {}},
        {"10 kits", 1, 15000, 10000, 5000, 0, 10, {}},
        {"5000 buys 3 kits", 1, 5000, 5000, 0, 0, 3, {}},
        {"pistol", 2, 1000, 1000, 0, 0, 0, keys::Pistol},
        {"rifle", 2, 2500, 2000, 500, 0, 0, keys::M146},
        {"mp5", 2, 4000, 4000, 0, 0, 0, keys::Mp5},
        {"sniper", 2, 6001, 6000, 1, 0, 0, keys::Sniper},
        {"sniper too dear", 2, 5999, 6000, 5999, 0, 0, {}},
        {"a pack price on the gun panel", 2, 20000, 5000, 20000, 0, 0, {}},
        {"a gun price on the grenade panel", 0, 20000, 1000, 20000, 0, 0, {}},
        {"any other price", 1, 20000, 1234, 20000, 0, 0, {}},
    };
    SceneNode* panels[] = {grenades, health, guns};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one store, so stock and guns from the row before must be cleared or they
        // would count towards this one.
        for (auto key : {keys::grenade, keys::healthKits, keys::Pistol, keys::M146, keys::Mp5, keys::Sniper})
            store().setInt(key, 0);
        store().setInt(keys::coins, c.coins);
        open(panels[c.panel]);
        wallet->DeductCoin(c.price);
        EXPECT_EQ(stored(keys::coins), c.scoreAfter);
        EXPECT_EQ(stored(keys::grenade), c.grenadesAfter);
        EXPECT_EQ(stored(keys::healthKits), c.kitsAfter);
        // Looks at all four guns, so a purchase that also unlocked a second one would fail.
        for (auto key : {keys::Pistol, keys::M146, keys::Mp5, keys::Sniper})
            EXPECT_EQ(stored(key), key == c.weaponKey ? 1 : 0) << key;
    }
}

TEST_F(WalletTest, SwitchingPanelsInOneFrameBuysFromBothThenTheClampFixesTheBalance) {
    store().setInt(keys::coins, 12000);
    open(grenades);
    // Grenade panel closed and health panel opened within one frame.
    grenades->setActive(false);
    health->setActive(true);
    frames(1);
    // No frame ran with all panels closed, so the grenade flag is still up when the health flag
    // joins it.
    EXPECT_TRUE(wallet->isGrenade);
    EXPECT_TRUE(wallet->isHealth);
    wallet->DeductCoin(10000);
    EXPECT_EQ(stored(keys::grenade), 10);
    EXPECT_EQ(stored(keys::healthKits), 10);
    // With both flags up the price is taken twice: 12000 - 10000 - 10000 = -8000.
    EXPECT_EQ(stored(keys::coins), -8000);
    // The balance is clamped during the next frame, not inside DeductCoin, which is why the
    // negative value could be read above.
    frames(1);
    EXPECT_EQ(stored(keys::coins), 0);

    // A frame with no panel open clears every flag.
    health->setActive(false);
    frames(1);
    EXPECT_FALSE(wallet->isGrenade || wallet->isHealth || wallet->isGunPanel);
}

TEST_F(WalletTest, GrantsAddToTheStoreAndStayCallableAfterTheSceneIsGone) {
    store().setInt(keys::coins, 50);
    DeductionMoney::instance->GiveCoin();
    DeductionMoney::instance->GiveGrenade(2);
    DeductionMoney::instance->TransferHealth(3);
    // GiveCoin adds 1000 to the 50 already there.
    EXPECT_EQ(stored(keys::coins), 1050);
    EXPECT_EQ(stored(keys::grenade), 2);
    // The instance's own Grenade count has to agree with the stored one after a grant.
    EXPECT_EQ(DeductionMoney::instance->Grenade, 2);
    EXPECT_EQ(stored(keys::healthKits), 3);

    world().loadScene("Elsewhere");
    frames(1);
    // Stops the test if the component is still there, since the grant below would then prove
    // nothing about a scene that is gone.
    ASSERT_EQ(world().findComponent<DeductionMoney>(), nullptr);
    DeductionMoney::instance->GiveGrenade(1);
    EXPECT_EQ(stored(keys::grenade), 3);

}

// Additions stop at the top instead of wrapping to a negative number. The first row starts at kTop
// - 999, where adding 1000 would go one past the limit; the third starts at the limit itself.
TEST_F(WalletTest, GrantsStopAtTheLargestInt) {
    constexpr int kTop = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        std::string_view key;
        int before;
        std::function<void()> grant;
    };
    const Case cases[] = {
        {"1000 coins", keys::coins, kTop - 999, [] { DeductionMoney::instance->GiveCoin(); }},
        {"3 grenades", keys::grenade, kTop - 1, [] { DeductionMoney::instance->GiveGrenade(3); }},
        {"3 health kits", keys::healthKits, kTop, [] { DeductionMoney::instance->TransferHealth(3); }},
        {"a pack of 10 grenades bought", keys::grenade, kTop - 4, [this] {
             // The first row left the coins at the largest int; this sets exactly the price of one
             // pack. The purchase then adds 10 to kTop - 4 and must be capped like a grant.
             store().setInt(keys::coins, 10000);
             open(grenades);
             wallet->DeductCoin(10000);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().setInt(c.key, c.before);
        c.grant();
        EXPECT_EQ(stored(c.key), kTop);
    }
    // The last row went through a purchase, and the instance's count must show the same capped
    // value.
    EXPECT_EQ(DeductionMoney::instance->Grenade, kTop);
}

TEST_F(WalletTest, GrantsOutlivingTheirStoreDoNothing) {
    std::shared_ptr<PrefsStore> other = PrefsStore::open(dir_.path() / "other.db").takeStore();
    DeductionMoney::Grants grants(other);
    grants.GiveCoin();
    EXPECT_EQ(other->getInt(keys::coins), 1000);
    // Drops the test's reference. The grants object does not keep the store alive, so later calls
    // have nothing to write to.
    other.reset();
    grants.GiveCoin();  // no store to reach: nothing happens, nothing is touched
    grants.GiveGrenade(1);
    EXPECT_EQ(grants.Grenade, 0);
}

TEST_F(WalletTest, WatchButtonsRaiseTheirFlagAndAskForAVideo) {
    struct Case {
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*watch)(DeductionMoney&);
        std::string_view flag;
    };
    const Case cases[] = {
        {[](DeductionMoney& w) { w.WatchAddforCoin(); }, keys::WatchaddCoin},
        {[](DeductionMoney& w) { w.RewardAd(); }, keys::WatchaddCoin},
        {[](DeductionMoney& w) { w.WatchAddforHealth(); }, keys::WatchaddHealth},
        {[](DeductionMoney& w) { w.WatchAddforGrendae(); }, keys::WatchaddGrenade},
    };
    std::size_t videos = 0;
    for (const Case& c : cases) {
        // Clears what earlier rows raised, so a 1 found below comes from this row's button.
        for (auto flag : keys::rewardFlags) store().setInt(flag, 0);
        c.watch(*wallet);
        ++videos;
        EXPECT_EQ(stored(c.flag), 1);
        EXPECT_EQ(ads().videosShown(), videos);
        // Ends the running video before the next row asks for one; the count of videos shown goes
        // up by one per row.
        ASSERT_TRUE(ads().finishVideo());
        frames(1);
    }
    // The interstitial counts as a video shown but must raise none of the reward flags, so they
    // are cleared first and all read back as 0.
    for (auto flag : keys::rewardFlags) store().setInt(flag, 0);
    wallet->IntersertitalAd();
    for (auto flag : keys::rewardFlags) EXPECT_EQ(stored(flag), 0) << flag;
    EXPECT_EQ(ads().videosShown(), videos + 1);
}

}  // namespace
