// The weapon table: what the shop's cards say, what the built guns do and
// what the wallet charges all come from data/weapons.json; a broken table is
// refused with its file and field.

#include "content/DataFile.h"
#include "content/levels/LevelLibrary.h"
#include "content/weapons/WeaponTable.h"
#include "level/PatrolRoute.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitWeapon.h"
#include "platform/kits/KitWeaponManager.h"
#include "platform/kits/KitWeaponPickup.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Text.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using content::WeaponSpec;
using content::weaponTable;

namespace {

// Reads the shipped file's text again on each call and leaves it unparsed, so a case can damage
// the real table's own wording instead of a copy kept here that could drift from it.
std::string shippedTable() { return content::readDataFile(content::weaponTablePath(content::dataDirectory())); }

// Takes the text by value and replaces the first match only, which is what fixes the index in the
// expected messages: the first "magazine": 12 of the file sits in weapons[2]. When nothing
// matches, the failure is recorded and the text comes back unchanged, so a case whose wording no
// longer fits the data file reports itself.
std::string with(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The path given to text must name a node that carries a Text, since the component is used without
// a check.
struct WeaponTableTest : testing_support::EngineTest {
    std::string text(const std::string& path) { return at(path).getComponent<Text>()->text; }
};

// Every card of the weapon carousel: the Ak47, the machine gun, then the four for sale.
TEST_F(WeaponTableTest, EachShopCardShowsItsWeaponsNumbersAndPrice) {
    store().setInt(keys::privacyAccepted, 1);
    startScene("MainMenu");
    frames(1);
    struct Card {
        const char* weapon;
        const char* panel;
    };
    const Card cards[] = {
        {"Ak47", "Ak47InfoPanel"}, {"MachineGun", "MachineGunInfoPanel"}, {"Pistol", "PistolInfoPanel"},
        {"M416", "M416InfoPanel"}, {"Mp5", "Mp5InfoPanel"},               {"Sniper", "SniperInfoPanel"},
    };
    for (const Card& c : cards) {
        SCOPED_TRACE(c.weapon);
        const WeaponSpec& w = weaponTable().weapon(c.weapon);
        const std::string card = std::string("MenuCanvas/InventoryPanel/") + c.panel;
        // The rate on the card is shots a minute: 60 over the seconds between shots.
        const long perMinute = std::lround(60.0 / static_cast<double>(w.shotInterval));
        // An interval of 0.12 s gives 60 / 0.12 = 500 shots a minute. The interval is a float, so
        // the quotient can miss the whole number by a hair; rounding to the nearest removes that,
        // where cutting off could print one less.
        EXPECT_EQ(text(card + "/Stats"), fmt::format("Damage {}\nFire rate {}/min\nMagazine {}", w.damage, perMinute,
                                                     w.magazine));
        EXPECT_EQ(text(card + "/Name"), w.title);
        // Issued weapons have no price, so the label is looked up for sold ones alone. Its node is
        // named after the table's name, for the Pistol PistolInfoPanel/PistolBuy/Price.
        if (w.sold()) {
            EXPECT_EQ(text(card + "/" + w.name + "Buy/Price"), std::to_string(w.price));
        }
    }
}

// Frames of 10 ms, fine enough that a rate off by one frame a shot shows.
TEST_F(WeaponTableTest, EachBuiltGunFiresAtTheTablesRateWithItsDamageAndMagazine) {
    constexpr double kStep = 0.01;
    store().setInt(keys::level, 1);
    for (const char* name : {"Ak47", "MachineGun", "Pistol", "M416", "Mp5", "Sniper"}) {
        SCOPED_TRACE(name);
        // A new scene for each weapon, so every gun starts with the magazine it was built with and
        // no shots of the pass before.
        startScene("GamePlay");
        frames(2);
        at("Levels/Level1/Enemies").setActive(false);  // nobody ends the level while the magazine empties
        KitWeaponManager& manager = *at("Player").getComponent<KitWeaponManager>();
        const WeaponSpec& spec = weaponTable().weapon(name);
        // Borrowed from the manager's list, whose slots may be empty, and used within this pass
        // only: the next pass starts another scene and looks its gun up afresh.
        KitWeapon* gun = nullptr;
        for (const auto& w : manager.weapons)
            if (w && w->weaponName == name) gun = w.get();
        ASSERT_NE(gun, nullptr);
        EXPECT_FLOAT_EQ(gun->damage, spec.damage);
        EXPECT_EQ(gun->magazineSize, spec.magazine);
        ASSERT_EQ(gun->ammo, spec.magazine) << "built with a full magazine";

        // Set by hand, so that a gun the player would first have to buy or pick up is tested like
        // one already carried.
        gun->haveWeapon = true;
        std::vector<double> shots;
        // Calling fire on every frame stands for a held trigger; it returns true on the frames
        // where a shot goes. The time is read before the tick, so it is that of the shot's own
        // frame. The limit of 2000 frames, 20 s of play, ends the loop for a gun that stops before
        // it is empty.
        for (int frame = 0; frame < 2000 && gun->ammo > 0; ++frame) {
            if (gun->fire()) shots.push_back(world().time().time);
            engine_->tick(kStep);
        }
        ASSERT_EQ(static_cast<int>(shots.size()), spec.magazine) << "one magazine, then empty";
        // A held trigger's shots fall due every interval from the first; each
        // goes on the first frame at or after its due time.
        for (std::size_t i = 1; i < shots.size(); ++i) {
            // Counted from the first shot and not from the one before, so small delays add up and
            // show. With an interval of 0.12 s shot 10 is due at 1.20 s and must go before 1.21 s;
            // a gun losing one frame a shot would fire it at 1.30 s.
            const double due = static_cast<double>(i) * spec.shotInterval;
            // The small slack is for the rounding of a clock summed from many steps of 0.01, which
            // has no exact binary form.
            EXPECT_GE(shots[i] - shots[0], due - 1e-6) << "shot " << i;
            EXPECT_LT(shots[i] - shots[0], due + kStep) << "shot " << i;
        }
    }
    // Read from the scene of the loop's last pass, where the pickup has been left lying.
    EXPECT_EQ(at("Levels/Level1/Pickups/MachineGunPickup").getComponent<KitWeaponPickup>()->ammo,
              weaponTable().weapon("MachineGun").magazine)
        << "the machine gun lies in the level with a full magazine";
}

// The enemies' weapons set a fight's rhythm: a Sniper hits seldom and hard and
// keeps its aim far off, an Mp5 hits often and lightly and barely reaches.
TEST(WeaponTableEnemyTest, AnEnemysSniperHitsHardAndSeldomItsMp5OftenAndLightly) {
    // A weapon may have no enemy numbers, so both are asserted before anything is read through
    // them.
    const auto& sniper = weaponTable().weapon("Sniper").enemy;
    const auto& mp5 = weaponTable().weapon("Mp5").enemy;
    ASSERT_TRUE(sniper && mp5);
    // The two weapons between the extremes. A tie is allowed in the Sniper's far hit chance and in
    // the Mp5's damage, but the intervals must differ strictly, or the rhythms would not be told
    // apart.
    for (const char* name : {"Pistol", "M416"}) {
        SCOPED_TRACE(name);
        const auto& other = weaponTable().weapon(name).enemy;
        ASSERT_TRUE(other);
        EXPECT_GT(sniper->damage, other->damage);
        EXPECT_GT(sniper->shotInterval, other->shotInterval);
        EXPECT_GE(sniper->hitChanceFar, other->hitChanceFar);
        EXPECT_LE(mp5->damage, other->damage);
        EXPECT_LT(mp5->shotInterval, other->shotInterval);
    }
    // Hard: one hit takes several of the Mp5's; seldom: several Mp5 shots go in its wait.
    EXPECT_GE(sniper->damage, 4.0f * mp5->damage);
    EXPECT_GE(sniper->shotInterval, 4.0f * mp5->shotInterval);
    EXPECT_GT(sniper->hitChanceFar, mp5->hitChanceFar);
}

// Each soldier of a level fires the weapon its file gives it, with that
// weapon's enemy numbers; none keeps a rifle of its own.
TEST_F(WeaponTableTest, EachLevelsSoldiersFireTheirOwnWeaponsEnemyNumbers) {
    for (const int level : {2, 10, 20, 30}) {
        SCOPED_TRACE(fmt::format("level {}", level));
        // Both keys get the same number, so the level played is not beyond the unlocked one.
        store().setInt(keys::level, level);
        store().setInt(keys::levelUnlock, level);
        startScene("GamePlay");
        frames(2);
        std::set<std::string> carried;
        for (KitNpc* soldier : world().findComponents<KitNpc>()) {
            const PatrolRoute* orders = soldier->node().getComponent<PatrolRoute>();
            ASSERT_NE(orders, nullptr);
            ASSERT_TRUE(soldier->weapon) << soldier->node().name();
            // The soldier's orders name the weapon and the table gives the numbers to expect. An
            // issued weapon has no enemy numbers, so a soldier ordered to carry one stops the test
            // here.
            const auto& fire = weaponTable().weapon(orders->weapon).enemy;
            ASSERT_TRUE(fire);
            SCOPED_TRACE(soldier->node().name() + " with a " + orders->weapon);
            EXPECT_FLOAT_EQ(soldier->weapon->damage, fire->damage);
            EXPECT_FLOAT_EQ(soldier->weapon->fireInterval, fire->shotInterval);
            EXPECT_FLOAT_EQ(soldier->hitChanceNear, fire->hitChanceNear);
            EXPECT_FLOAT_EQ(soldier->hitChanceFar, fire->hitChanceFar);
            carried.insert(orders->weapon);
        }
        // Also catches a level in which no soldier was found: the loop above would then have
        // checked nothing, and the set would be empty.
        EXPECT_GE(carried.size(), 2u) << "the level arms its soldiers with more than one weapon";
    }
}

// Each case makes one edit to the shipped text and expects the parser to stop at that edit. The
// indices in the messages count from 0, while "the shop's weapon 5" counts from 1, so weapons[4]
// is weapon 5.
TEST(WeaponTableFileTest, ABrokenTableNamesTheFileAndTheField) {
    struct Case {
        std::string from, to;
        std::string message;
    };
    // The left-hand text must match the data file to the space and line break. The M416's
    // ownership key is spelled M146, and the table is refused with any other spelling. In the
    // hitChanceFar case the old number moves to a field "x", which keeps the text valid JSON, so
    // that the range of 1.5 is what gets reported.
    const Case cases[] = {
        {R"("magazine": 12)", R"("magazine": "twelve")", "weapons.json: weapons[2].magazine: is not a whole number"},
        {R"("shotInterval": 0.12)", R"("shotInterval": 0)", "weapons.json: weapons[0].shotInterval: is 0, not in 0.01..10"},
        {R"("rounds": "sniper",)", R"("rounds": "laser",)",
         "weapons.json: weapons[5].rounds: is \"laser\", not a kind of rounds of the table"},
        {R"("key": "M146")", R"("key": "M416")", "weapons.json: weapons[3].key: is \"M416\", not one of Pistol, M146, Mp5, Sniper"},
        {R"("price": 4000)", R"("price": 2000)", "weapons.json: weapons[4].price: is 2000, the price of another one"},
        {R"("name": "Mp5")", R"("name": "Uzi")", "weapons.json: weapons[4].name: is \"Uzi\", the shop's weapon 5 is Mp5"},
        {R"(, "key": "Sniper")", "",
         "weapons.json: weapons[5].key: is missing: a weapon for sale has a price and an ownership key"},
        {R"("issued": true)", R"("issued": true, "price": 500, "key": "Pistol")", "weapons.json: weapons[0].price: an issued weapon is not sold"},
        {R"("blastRadius": 5)", R"("radius": 5)", "weapons.json: grenade.blastRadius: is missing"},
        {R"({"price": 5000, "count": 3})", R"({"price": 5000, "count": 3, "colour": 1})",
         "weapons.json: packs[2].colour: is not a field of this object"},
        {R"({"price": 7000, "count": 7})", R"({"price": 10000, "count": 7})",
         "weapons.json: packs[1].price: is 10000, the price of another one"},
        {R"("enemy")", R"("foe")", "weapons.json: weapons[2].enemy: is missing: enemies carry the weapons for sale"},
        {R"("hitChanceFar": )", R"("hitChanceFar": 1.5, "x": )", "weapons.json: weapons[2].enemy.hitChanceFar: is 1.5, not in 0..1"},
        {R"("icon": "m416",
     "issued": true)", R"("icon": "m416", "issued": true,
     "enemy": {"damage": 4, "shotInterval": 1, "hitChanceNear": 0.5, "hitChanceFar": 0.1})",
         "weapons.json: weapons[0].enemy: enemies carry only the weapons for sale"},
        {R"("rounds": [)", R"("rounds": [[)", "weapons.json: (file): is not JSON"},
    };
    const std::string shipped = shippedTable();
    // The unedited table has to pass first; otherwise a case could fail for a reason that has
    // nothing to do with its edit.
    EXPECT_NO_THROW(content::parseWeaponTable(shipped, "weapons.json"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            content::parseWeaponTable(with(shipped, c.from, c.to), "weapons.json");
            ADD_FAILURE() << "read without complaint";
        } catch (const content::DataFileError& e) {
            // Only the beginning is compared, so the parser may add detail after it, as for text
            // that is not JSON. A message shorter than expected still fails.
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
            EXPECT_EQ(e.file(), "weapons.json");
        }
    }
    // Here the whole message is compared, down to the system's own words for a file that does not
    // exist.
    try {
        content::readWeaponTable("/nonexistent/weapons.json");
        ADD_FAILURE() << "read a missing file";
    } catch (const content::DataFileError& e) {
        EXPECT_EQ(std::string(e.what()), "/nonexistent/weapons.json: (file): cannot be read: No such file or directory");
    }
}

}  // namespace
