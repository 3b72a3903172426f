// The level files' pickups as the level scene builds them, and what taking
// each kind gives the player.

#include "content/PlayerRig.h"
#include "content/levels/LevelChecks.h"
#include "content/levels/LevelLibrary.h"
#include "content/weapons/WeaponTable.h"
#include "platform/kits/Item.h"
#include "platform/kits/KitInventory.h"
#include "platform/kits/KitPlayer.h"
#include "platform/kits/KitWeaponPickup.h"
#include "platform/physics/Collider.h"
#include "platform/render/ModelView.h"
#include "platform/render/Primitive.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <set>
#include <tuple>

using namespace engine;
using content::levelLibrary;
using content::PickupKind;

namespace {

// Gives the first part of a pickup's node name, to which the tests add a number. A value outside
// the three cases falls past the switch and yields an empty name, so the path built from it would
// end in the number alone.
const char* kindName(PickupKind kind) {
    switch (kind) {
        case PickupKind::Health: return "Health";
        case PickupKind::Ammo: return "Ammo";
        case PickupKind::Grenade: return "Grenade";
    }
    return "";
}

struct LevelPickupsTest : testing_support::EngineTest {
    // The level is stored before the scene starts, so whatever reads it while the scene is built
    // sees the chosen one. Two frames then pass, so a test looks at a scene that is already
    // ticking.
    void play(int level) {
        store().setInt(keys::level, level);
        startScene("GamePlay");
        frames(2);
    }
    KitInventory& inventory() { return *at("Player").getComponent<KitInventory>(); }
    // What the use button does with the pickup under the view.
    void take(const std::string& name) {
        // Looks only under Level1, so a test calls play(1) first. A failed assertion here returns
        // from this helper alone, and the calling test carries on with its own checks.
        ASSERT_TRUE(inventory().GiveItem(*at("Levels/Level1/Pickups/" + name).getComponent<Item>()));
        frames(1);
    }
};

TEST_F(LevelPickupsTest, EveryListedPickupLiesOnItsSpotNamedByKindInFileOrder) {
    startScene("GamePlay");
    // One scene start serves the whole loop: the nodes of every level in the library are expected
    // under Levels at once, whichever level is stored.
    for (const auto& level : levelLibrary()) {
        SCOPED_TRACE(level.file);
        std::map<PickupKind, int> seen;
        for (const content::PickupSpec& p : level.pickups) {
            // The count is kept per kind and raised before use, and a missing map entry starts at
            // 0. A file listing Health, Ammo, Health therefore gives Health1, Ammo1, Health2.
            const std::string path =
                fmt::format("Levels/Level{}/Pickups/{}{}", level.number, kindName(p.kind), ++seen[p.kind]);
            SceneNode& n = at(path);
            EXPECT_EQ(n.tag(), "Item") << path;
            ASSERT_NE(n.getComponent<Item>(), nullptr) << path;
            const auto* box = n.getComponent<BoxCollider>();
            ASSERT_NE(box, nullptr) << path;
            EXPECT_FALSE(box->isTrigger()) << path << ": the look ray finds only solid colliders";
            // Its underside on the file's feet.
            const glm::vec3 bottom = n.position() - glm::vec3(0.0f, box->size().y * 0.5f, 0.0f);
            // The node's position is the middle of its box, so a box 0.6 high on ground at y 0 has
            // its node at y 0.3.
            EXPECT_NEAR(glm::distance(bottom, p.position), 0.0f, 1e-4f) << path;
        }
        SceneNode& gun = at(fmt::format("Levels/Level{}/Pickups/MachineGunPickup", level.number));
        EXPECT_EQ(gun.getComponent<KitWeaponPickup>()->weaponNameToEquip, "MachineGun");
        // Only x and z are compared with the spot; the gun's height is left out of this check.
        const glm::vec3 spot = content::weaponSpot(level);
        EXPECT_NEAR(gun.position().x, spot.x, 1e-4f);
        EXPECT_NEAR(gun.position().z, spot.z, 1e-4f);
    }
}

// Each kind, and the machine gun by the spawn, is its own model, standing on
// the ground inside the collider the use ray and the player's body meet.
TEST_F(LevelPickupsTest, EachKindIsItsOwnModelInsideItsCollider) {
    play(1);
    std::set<const render::Model*> models;
    for (const char* name : {"Health1", "Ammo1", "Grenade1", "MachineGunPickup"}) {
        SceneNode& n = at(std::string("Levels/Level1/Pickups/") + name);
        EXPECT_FALSE(n.getComponent<Primitive>()) << name;
        const ModelView* view = n.getComponent<ModelView>();
        ASSERT_TRUE(view && view->model) << name;
        // The set holds model addresses, so insertion fails when two pickups share one loaded
        // model. Two separate models that look alike would still pass.
        EXPECT_TRUE(models.insert(view->model.get()).second) << name << " looks like another kind";
        const glm::vec3 half = n.getComponent<BoxCollider>()->size() * 0.5f;
        // Adding the view's offset brings the model's bounds into the node's space, where the
        // collider is centred on the origin. They can then be held against plus and minus half its
        // size: in a box 0.4 high the model's lowest point must be near -0.2.
        const glm::vec3 low = view->model->boundsMin + view->offset, high = view->model->boundsMax + view->offset;
        EXPECT_NEAR(low.y, -half.y, 0.01f) << name << ": on the ground";
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(low[axis], -half[axis] - 0.02f) << name << " axis " << axis;
            EXPECT_LE(high[axis], half[axis] + 0.02f) << name << " axis " << axis;
        }
    }
    // The gun lies on its side along the node's turn, the muzzle ahead (-z): long, low, flat.
    const ModelView& gun = *at("Levels/Level1/Pickups/MachineGunPickup").getComponent<ModelView>();
    const glm::vec3 extent = gun.model->boundsMax - gun.model->boundsMin;
    EXPECT_GT(extent.z, 3.0f * extent.x);
    EXPECT_LT(extent.y, extent.x);
    const render::ModelPoint* muzzle = gun.model->findPoint("Muzzle");
    ASSERT_TRUE(muzzle);
    // Column 3 of the returned matrix is the point's position. Ahead is -z, so the model's
    // foremost edge is boundsMin.z, and the muzzle must be less than 5 cm behind it: with an edge
    // at -0.40, below -0.35.
    EXPECT_LT(render::pointInModel(*gun.model, *muzzle, {})[3].z, gun.model->boundsMin.z + 0.05f);
}

TEST_F(LevelPickupsTest, TakingAPickupGivesWhatItsKindIs) {
    // A case fills in either storedKey or ammoId. An empty key sends it to the ammunition checks,
    // and an id of 0 means there are no rounds to count.
    struct Case {
        const char* pickup;
        bool pistolInHand;
        std::string_view storedKey;  // the count it raises, if any
        int ammoId;                  // the rounds it adds to, if any
        int rounds;
    };
    const Case cases[] = {
        {"Health1", false, keys::healthKits, 0, 0},
        {"Grenade1", false, keys::grenade, 0, 0},
        {"Ammo1", false, {}, content::weaponTable().roundsNamed("rifle").id, 60},   // the Ak47 in hand
        {"Ammo1", true, {}, content::weaponTable().roundsNamed("pistol").id, 36},   // the pistol in hand
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} pistol {}", c.pickup, c.pistolInHand));
        // The store outlives each round of the loop, so all three values are set again before the
        // scene starts. Otherwise the kit taken in the first case would still be counted in the
        // next.
        store().setInt(keys::Pistol, c.pistolInHand ? 1 : 0);
        store().setInt(keys::healthKits, 0);
        store().setInt(keys::grenade, 0);
        play(1);
        const std::size_t carried = inventory().characterItems.size();
        const int roundsBefore = c.ammoId ? inventory().countAmmo(c.ammoId) : 0;
        take(c.pickup);
        // A taken pickup is switched off and not destroyed, which is why its path can still be
        // looked up.
        EXPECT_FALSE(at(std::string("Levels/Level1/Pickups/") + c.pickup).activeSelf());
        if (!c.storedKey.empty()) {
            EXPECT_EQ(store().getInt(c.storedKey), 1);
            EXPECT_EQ(inventory().characterItems.size(), carried) << "the stored count holds it, not a slot";
        } else {
            // Compared with the count before taking, because the player may start with rounds: 90
            // carried plus a rifle pickup of 60 must give 150.
            EXPECT_EQ(inventory().countAmmo(c.ammoId), roundsBefore + c.rounds);
            EXPECT_EQ(store().getInt(keys::healthKits), 0);
            EXPECT_EQ(store().getInt(keys::grenade), 0);
        }
    }
}

TEST_F(LevelPickupsTest, ATakenHealthKitIsTheOneTheHealthButtonUses) {
    play(1);
    KitPlayer& player = *at("Player").getComponent<KitPlayer>();
    player.applyDamage(40.0f);
    Button& heal = *at("HUD/GamePlayPanel/HealthButton").getComponent<Button>();
    heal.click();
    frames(1);
    EXPECT_FLOAT_EQ(player.hitPoints, 60.0f) << "no kit yet";
    // The kit moves through three places: taking it raises the stored count, the HUD text shows
    // that as 1, and the next click spends it, so hit points go from 60 back to 100 and the count
    // to 0.
    take("Health1");
    EXPECT_EQ(at("HUD/GamePlayPanel/HealthKits").getComponent<Text>()->text, "1");
    heal.click();
    frames(1);
    EXPECT_FLOAT_EQ(player.hitPoints, 100.0f);
    EXPECT_EQ(store().getInt(keys::healthKits), 0);
}

}  // namespace
