// The player's weapons as the level scene builds them, held and fired the
// way the fire button does: one trigger pull a frame.
#include "platform/core/World.h"
#include "platform/kits/KitEnemyDamage.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitWeaponManager.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;

namespace {

using LevelWeaponsTest = testing_support::EngineTest;

// Held for a span, a weapon's k-th shot comes on the first frame at least k
// intervals after the first: as many shots as its data allows, whatever the
// frame rate, never one that waits for the next whole frame.
TEST_F(LevelWeaponsTest, AHeldTriggerFiresAtTheRateInTheWeaponsData) {
    startScene("GamePlay");
    frames(2);
    // Nobody to end the level (and stop the clock) while the trigger is held.
    for (KitNpc* npc : world().findComponents<KitNpc>()) npc->node().setActive(false);
    for (KitEnemyDamage* raider : world().findComponents<KitEnemyDamage>()) raider->node().setActive(false);
    KitWeaponManager& manager = *world().findComponent<KitWeaponManager>();
    constexpr double kHeldSeconds = 2.0;
    constexpr double kTiny = 1e-6;  // a shot due exactly on a frame is fired on it
    const double frameTimes[] = {1.0 / 60.0, 1.0 / 30.0, 1.0 / 50.0, 1.0 / 144.0};
    ASSERT_FALSE(manager.weapons.empty());
    for (const Ref<KitWeapon>& ref : manager.weapons) {
        KitWeapon& weapon = ref.require();
        for (const double dt : frameTimes) {
            SCOPED_TRACE(weapon.weaponName + " at " + std::to_string(std::lround(1.0 / dt)) + " frames a second");
            ASSERT_GT(weapon.fireInterval, dt) << "the table is for weapons slower than the frame rate";
            weapon.haveWeapon = true;
            weapon.unlimitedAmmo = true;
            for (int i = 0; i < 10; ++i) engine_->tick(weapon.fireInterval);  // the last shot long past
            const int heldFrames = static_cast<int>(std::lround(kHeldSeconds / dt));
            int shots = 0;
            for (int i = 0; i < heldFrames; ++i) {
                engine_->tick(dt);
                if (weapon.fire()) ++shots;
            }
            const double span = (heldFrames - 1) * dt;
            const int expected = static_cast<int>(std::floor(span / weapon.fireInterval + kTiny)) + 1;
            EXPECT_EQ(shots, expected) << "interval " << weapon.fireInterval << " s";
        }
    }
}

}  // namespace
