/*
 * Ties kit events to the preference store, the HUD texts and the level's singletons. The kits call
 * in through the pointer that installGameKitHooks registers, and the hooks object holds no state
 * of its own: whatever it reads or changes lives in the kit objects, the store or the shared
 * instances. Apart from fightOver, the hooks use those instances unchecked, so the level's
 * components must exist first. playerStarted has to run before playerFrame, which divides by the
 * health it recorded.
 */
#include "level/GameKitHooks.h"

#include "level/EnemyLeft.h"
#include "level/GameManager.h"
#include "level/KillReward.h"
#include "level/ScoreScript.h"
#include "level/Statistics.h"
#include "platform/core/FloatText.h"
#include "platform/core/World.h"
#include "platform/kits/KitEnemyDamage.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitPlayer.h"
#include "platform/kits/KitWeaponBehavior.h"
#include "platform/kits/MinimapMarker.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/StoreKeys.h"

#include <fmt/format.h>

using namespace engine;

void installGameKitHooks() {
    // Static because the kits receive only the address, so the object must outlive this call.
    static GameKitHooks hooks;
    setKitHooks(&hooks);
}

void GameKitHooks::playerStarted(KitPlayer& player) { player.TemporaryHealth = player.hitPoints; }

void GameKitHooks::playerFrame(KitPlayer& player) {
    player.TotalHealthLefts->text = fmt::format("{}", player.world().store().getInt(keys::healthKits));
    // With 150 points recorded at the start and 75 left, share is 0.5 and TotalHealthUse is 50.
    const float share = player.hitPoints / player.TemporaryHealth;
    player.HealthBar->setFillAmount(share);
    player.TotalHealthUse = share * 100.0f;
    const std::string percent = floatText(player.TotalHealthUse);
    player.TotalHealth->text = percent;
    player.TotalHealth1->text = percent;
    player.TotalHealth2->text = percent;
    // True again on each later frame at low health; GameOver's isOver latch makes the repeats
    // harmless.
    if (player.hitPoints <= kDeathHitPoints) GameManager::instance->GameOver();
}

void GameKitHooks::healthKitRequested(KitPlayer& player) {
    PrefsStore& store = player.world().store();
    const int kits = store.getInt(keys::healthKits);
    // At full health or with no kit left, neither the health nor the stored count changes.
    if (player.hitPoints < player.TemporaryHealth && kits >= 1) {
        player.hitPoints = player.TemporaryHealth;
        store.setInt(keys::healthKits, kits - 1);
    }
}

void GameKitHooks::npcKilled(KitNpc& npc) {
    Statistics::instance->killingEnemies();
    ScoreScript::instance->NewRandomObject();
    removeMinimapMarker(npc.node());
    // A kill beyond the target takes this below 0; showTally prints 0 and EnemyLeft::update resets
    // it.
    EnemyLeft::instance->myenemiesleft -= 1;
    EnemyLeft::instance->showTally();
}

void GameKitHooks::enemyDamageStarted(KitEnemyDamage& enemy) {
    enemy.score = enemy.world().store().getInt(keys::coins);
    enemy.textScore->text = fmt::format("{}", enemy.score);
}

void GameKitHooks::enemyDamageProcessed(KitEnemyDamage& enemy) {
    World& world = enemy.world();
    PrefsStore& store = world.store();
    // Read afresh, so the write at the end adds to the current total, not to the one seen at
    // start.
    enemy.score = store.getInt(keys::coins);
    enemy.textScore->text = fmt::format("{}", enemy.score);
    if (enemy.hitPoints > 0.0f) return;

    removeMinimapMarker(enemy.node());
    EnemyLeft::instance->myenemiesleft -= 1;
    EnemyLeft::instance->showTally();

    // The coin counter's rule, on this enemy's own fields.
    enemy.curentindex = kill_reward::showRandomObject(world.random(), enemy.scoreobjects, enemy.curentindex);
    enemy.currentscore = kill_reward::rollCoins(world.random());
    enemy.score = kill_reward::addCoins(enemy.score, enemy.currentscore);
    enemy.currentscore = 0;
    enemy.textScore->text = fmt::format("{}", enemy.score);
    store.setInt(keys::coins, enemy.score);

    if (auto* damage = enemy.Enemy->getComponent<KitEnemyDamage>()) damage->setEnabled(false);
}

void GameKitHooks::weaponHit(KitWeaponBehavior&, Collider&) { Statistics::instance->TotalBullets(); }

void GameKitHooks::grenadeThrown(KitWeaponBehavior& weapon) {
    Statistics::instance->TotalGrenades();
    PrefsStore& store = weapon.world().store();
    store.setInt(keys::grenade, store.getInt(keys::grenade) - 1);
}

bool GameKitHooks::fightOver() {
    // Without a level controller the answer is false.
    const GameManager* level = GameManager::instance.get();
    return level && (level->isCompleted || level->isOver);
}
