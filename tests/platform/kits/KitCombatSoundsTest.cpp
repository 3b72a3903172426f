// The confirmations a player hears in a fight: one kill sound for each enemy
// killed, whichever kind, none for a hit that leaves it standing; the dry
// trigger of an empty gun sounds its own clip.
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/kits/KitEnemyDamage.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitWeapon.h"

#include "KitTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class KitCombatSoundsTest : public kit_testing::KitTest {
protected:
    int heard(const char* clip) { return engine_->mixer().heard(clip); }
};

TEST_F(KitCombatSoundsTest, EachKillIsConfirmedOnceAndAHitIsNoKill) {
    SceneNode& soldier = world().createNode("Npc");
    soldier.addComponent<AudioSource>(clips::kHit);
    auto& npc = soldier.addComponent<KitNpc>();
    SceneNode& raider = world().createNode("Raider");
    raider.addComponent<AudioSource>(clips::kHit);
    auto& enemy = raider.addComponent<KitEnemyDamage>();
    enemy.hitPoints = 100.0f;
    frames(1);

    npc.applyDamage(npc.health / 2);
    enemy.applyDamage(50.0f);
    frames(1);
    EXPECT_EQ(heard(clips::kKill), 0);

    npc.applyDamage(npc.health);
    frames(1);
    EXPECT_EQ(heard(clips::kKill), 1);
    enemy.applyDamage(60.0f);
    enemy.applyDamage(60.0f);  // on the dead
    frames(1);
    EXPECT_EQ(heard(clips::kKill), 2);
}

TEST_F(KitCombatSoundsTest, AnEmptyGunWithNothingToReloadClicksDry) {
    SceneNode& gun = world().createNode("Gun");
    gun.addComponent<AudioSource>(clips::kShotPistol);
    auto& w = gun.addComponent<KitWeapon>();
    w.haveWeapon = true;
    // Started as a grenade, it pools no projectiles: an empty trigger pull needs none.
    w.isGrenade = true;
    frames(1);
    w.isGrenade = false;
    w.ammo = 0;
    w.autoReload = false;
    EXPECT_FALSE(w.fire());
    EXPECT_EQ(heard(clips::kEmpty), 1);
    EXPECT_EQ(heard(clips::kShotPistol), 0);
    EXPECT_EQ(heard(clips::kClick), 0) << "not the buttons' click";
}

}  // namespace
