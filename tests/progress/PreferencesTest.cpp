/*
 * Checks how Preferences reads and writes the store, and how the names of the store's keys are
 * formed. Reading falls back to defaults and leaves the store as it was, a setter writes the whole
 * set of eight keys and flushes them, and Reset empties the store. The last two tests need no
 * engine, since they check just the functions that build key names.
 */
#include "platform/store/PrefsStore.h"
#include "progress/Preferences.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using PreferencesTest = testing_support::EngineTest;

TEST_F(PreferencesTest, FreshInstallReadsTheDefaultsAndWritesNothing) {
    const Preferences p = Preferences::Instance(store());
    EXPECT_EQ(p.Level(), 1);
    EXPECT_EQ(p.LevelUnlock(), 1);
    EXPECT_EQ(p.Score(), 0);
    EXPECT_EQ(p.RateUs(), 1);
    EXPECT_EQ(p.Control(), 1);
    EXPECT_EQ(p.SwordSelected(), 1);
    EXPECT_EQ(p.Sword1Unlock(), 0);
    EXPECT_EQ(p.Sword2Unlock(), 0);
    // Comes after the eight getters, so a getter that stored its default would be caught here.
    EXPECT_TRUE(store().entries().empty());
}

// Setting the level also writes the coins, so a value remembered from before the grant would
// replace the 1500 with 0.
TEST_F(PreferencesTest, SetterWritesAllEightKeysAndDoesNotUndoADirectGrant) {
    Preferences before = Preferences::Instance(store());  // obtained before the grant
    (void)before;
    store().setInt(keys::coins, 1500);  // a grant straight into the store
    Preferences::Instance(store()).setLevel(5);

    EXPECT_EQ(store().getInt(keys::coins), 1500);
    EXPECT_EQ(store().getInt(keys::level), 5);
    for (auto key : {keys::level, keys::levelUnlock, keys::coins, keys::menuStarts, keys::control,
                     keys::swordSelected, keys::sword1Unlock, keys::sword2Unlock})
        EXPECT_TRUE(store().hasKey(key)) << key;
    EXPECT_EQ(store().dirtyCount(), 0u) << "Save flushes";
}

TEST_F(PreferencesTest, ResetDeletesEveryKeyIncludingLayoutAndWallet) {
    // These keys are not among the eight that a setter writes; they show that Reset clears the
    // entire store.
    store().setFloat(keys::layoutX(keys::layoutFamilies[0]), 120.0f);
    store().setString(keys::layoutFlag(keys::layoutFamilies[0]), keys::layoutCustomized);
    store().setInt(keys::grenade, 4);
    Preferences p = Preferences::Instance(store());
    p.setLevelUnlock(9);
    p.Reset();
    EXPECT_EQ(p.LevelUnlock(), 1);
    EXPECT_TRUE(store().entries().empty());
}

// Text is not converted: the string "7" gives the default level 1, not 7.
TEST_F(PreferencesTest, WrongTypeReadsAsDefault) {
    store().setString(keys::level, "7");
    EXPECT_EQ(Preferences::Instance(store()).Level(), 1);
}

TEST(StoreKeys, LevelKeysSkipTheFirstLevelOfEachGroup) {
    const std::map<int, std::string> expected{
        {12, "level12"}, {13, "level13"}, {14, "level14"}, {15, "level15"}, {16, "level16"}, {17, "level17"},
        {18, "level18"}, {19, "level19"}, {20, "level20"}, {22, "level22"}, {23, "level23"}, {24, "level24"},
        {25, "level25"}, {26, "level26"}, {27, "level27"}, {28, "level28"}, {29, "level29"}, {30, "level30"},
    };
    // Checks both directions from 1 to 30: levels 1 to 11 and 21 must have no key, and levelKey is
    // asked just for levels that have one.
    for (int level = 1; level <= 30; ++level) {
        const auto it = expected.find(level);
        EXPECT_EQ(keys::hasLevelKey(level), it != expected.end()) << level;
        if (it != expected.end()) {
            EXPECT_EQ(keys::levelKey(level), it->second);
        }
    }
}

TEST(StoreKeys, LayoutFamiliesFollowOneRule) {
    // The flag number is the index plus one, so index 10 gives "Customized11". The names must
    // match to the letter, odd spelling included, or values saved under them are no longer found.
    const auto& grenade = keys::layoutFamilies[10];
    EXPECT_EQ(keys::layoutX(grenade), "GernadeX");
    EXPECT_EQ(keys::layoutZ(grenade), "GernadeZ");
    EXPECT_EQ(keys::layoutFlag(grenade), "Customized11");
    EXPECT_EQ(keys::layoutY(keys::layoutFamilies[2]), "GunChangeY");
}

}  // namespace
