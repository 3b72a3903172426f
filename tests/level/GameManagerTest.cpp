/*
 * Plays the real level scene and checks how a level starts, ends, hands over to the menus and
 * keeps its tally. Tests set the stored level and unlock count, load the scene, then call the
 * manager's methods or change the tally directly and read panels, store, ads and time scale. Game
 * over and completion shut each other out, so the order of calls decides the result. A completion
 * reached through the tally waits on scaled time, which the pause tests rely on. Loops that end a
 * level close its video before the next round loads.
 */
#include "level/EnemyLeft.h"
#include "level/GameManager.h"
#include "platform/input/Input.h"
#include "platform/kits/KitEnemyDamage.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitPlayer.h"
#include "platform/kits/KitWeapon.h"
#include "platform/kits/KitWeaponBehavior.h"
#include "platform/kits/Damage.h"
#include "platform/store/PrefsStore.h"
#include "progress/Preferences.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <functional>

using namespace engine;

namespace {

// Plays the game's own level scene.
struct GameManagerTest : testing_support::EngineTest {
    // All the stored values go in before the scene starts, since the level reads them as it comes
    // up.
    void play(int level, int unlocked) {
        store().setInt(keys::level, level);
        store().setInt(keys::levelUnlock, unlocked);
        store().setInt(keys::privacyAccepted, 1);  // consent answered in an earlier run: the level's ads can show
        startScene("GamePlay");
        frames(2);
    }
    GameManager& gm() { return *GameManager::instance.get(); }
    // Looks at the whole chain of parents, so an active node under a hidden panel counts as not
    // shown. A path that finds no node also gives false.
    bool shown(std::string_view path) {
        SceneNode* n = world().findByPath(path);
        return n && n->activeInHierarchy();
    }
    // Sound is paused only after the wait that follows the panel, so the helper runs 0.1 s past
    // it.
    void completeNow() {
        gm().LevelComplete();
        runSeconds(GameManager::kLevelCompleteWait + 0.1);
    }
};

TEST_F(GameManagerTest, StartRestoresTimeAndSoundAndFindsTheLevels) {
    // Time and sound belong to the world and outlive a scene, so a level could begin frozen and
    // silent. Both are put in that state first to show that the level's start undoes it.
    world().setTimeScale(0.0);
    world().setAudioPaused(true);
    play(3, 3);
    EXPECT_EQ(world().timeScale(), 1.0);
    EXPECT_FALSE(world().audioPaused());
    gm().LevelComplete();  // reads the level count through levelManager
    EXPECT_TRUE(shown("HUD/LevelCompletePanel"));
}

TEST_F(GameManagerTest, CompletionUnlocksOnlyTheNewestLevelAndNeverPastTheLast) {
    struct Case {
        int level;
        int unlocked;
        int unlockedAfter;
    };
    // Only finishing the newest level raises the count: 5 of 5 gives 6, while replaying 3 with 9
    // open leaves 9. At 30 there is nothing further to open, so the count stays.
    for (const Case c : {Case{5, 5, 6}, Case{3, 9, 9}, Case{30, 30, 30}, Case{29, 29, 30}}) {
        SCOPED_TRACE(c.level);
        play(c.level, c.unlocked);
        completeNow();
        EXPECT_EQ(Preferences::Instance(store()).LevelUnlock(), c.unlockedAfter);
        EXPECT_TRUE(world().audioPaused()) << "sound stops 2 s after the panel";
        const bool last = c.level == 30;
        EXPECT_EQ(shown("HUD/LevelCompletePanel/Next"), !last);
        EXPECT_EQ(shown("HUD/LevelCompletePanel/GameCompleteTitle"), last);
        EXPECT_EQ(shown("HUD/LevelCompletePanel/LevelCompleteTitle"), !last);
        ads().closeVideo();
        frames(1);
    }
}

TEST_F(GameManagerTest, NextStoresTheLevelAndTheKeysForTheMenus) {
    struct Case {
        int completed;
        int levelAfter;
        std::string_view groupKey;
        std::string levelKey;  // empty: none written
    };
    // The group follows the level stored next, not the one finished: finishing 10 stores 11 and
    // already marks the second group. The first level of a group, 11 or 21, gets no level key of
    // its own. Level 30 has no successor, so it is stored again.
    const Case cases[] = {
        {3, 4, keys::EliteMissionPanel, ""},
        {10, 11, keys::RoyaleBattlePanel, ""},
        {11, 12, keys::RoyaleBattlePanel, "level12"},
        {19, 20, keys::RoyaleBattlePanel, "level20"},
        {20, 21, keys::CombatFieldPanel, ""},
        {29, 30, keys::CombatFieldPanel, "level30"},
        {30, 30, keys::CombatFieldPanel, "level30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completed);
        // Rounds share one store, so the marks of the previous round are set back to 0. The keys
        // themselves remain, which lets the hasKey checks below cover all rounds so far.
        for (const auto& e : store().entries()) store().setInt(e.key, 0);
        play(c.completed, c.completed);
        const auto interstitials = ads().interstitialsShown();
        gm().btn_Next();
        EXPECT_EQ(store().getInt(keys::level), c.levelAfter);
        EXPECT_EQ(store().getInt(c.groupKey), 1);
        for (auto other : {keys::EliteMissionPanel, keys::RoyaleBattlePanel, keys::CombatFieldPanel}) {
            if (other != c.groupKey) {
                EXPECT_EQ(store().getInt(other), 0) << other;
            }
        }
        for (int n = 11; n <= 30; ++n) {
            const std::string key = "level" + std::to_string(n);
            EXPECT_EQ(store().getInt(key), key == c.levelKey ? 1 : 0) << key;
        }
        EXPECT_FALSE(store().hasKey("level11"));
        EXPECT_FALSE(store().hasKey("level21"));
        EXPECT_EQ(ads().interstitialsShown(), interstitials + 1);
        // The button only asks for the menu; the scene change takes effect in the next frame.
        frames(1);
        EXPECT_EQ(world().activeSceneName(), "MainMenu");
    }
}

TEST_F(GameManagerTest, WhicheverEndComesFirstWinsAndEachActsOnce) {
    struct Case {
        const char* name;
        bool overFirst;
        const char* panelShown;
        const char* panelHidden;
        double timeScale;
        int levelCompleteLines;  // "Level Complete": the completion path ran
        int unlockAfter;
    };
    // Starting from 6 unlocked, only a completion that comes first raises it to 7. A game over
    // that comes first freezes time at 0, while a completion leaves it at 1.
    const Case cases[] = {
        {"game over, then complete", true, "HUD/GameOverPanel", "HUD/LevelCompletePanel", 0.0, 0, 6},
        {"complete, then game over", false, "HUD/LevelCompletePanel", "HUD/GameOverPanel", 1.0, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(6, 6);
        const std::size_t videos = ads().videosShown();
        const std::function<void()> over = [&] { gm().GameOver(); };
        const std::function<void()> complete = [&] { gm().LevelComplete(); };
        const auto first = c.overFirst ? over : complete;
        const auto second = c.overFirst ? complete : over;
        // Each end is called twice in a row, so a repeat within the same frame is tested as well
        // as the late arrival of the other end.
        first();
        first();
        frames(1);
        second();
        second();
        frames(1);
        EXPECT_TRUE(shown(c.panelShown));
        EXPECT_FALSE(shown(c.panelHidden));
        EXPECT_FALSE(shown("HUD/GamePlayPanel"));
        EXPECT_DOUBLE_EQ(world().timeScale(), c.timeScale);
        EXPECT_EQ(logged().count("Game Over Fun"), 1);
        // The "Fun" lines appear once for each end, even for the one that came second and changed
        // nothing. The plain "Level Complete" line is the one that tells whether the completion
        // really ran.
        EXPECT_EQ(logged().count("Level Complete Fun"), 1);
        EXPECT_EQ(logged().count("Level Complete"), c.levelCompleteLines);
        EXPECT_EQ(ads().videosShown(), videos + 1) << "one end, one video";
        EXPECT_EQ(store().getInt(keys::levelUnlock), c.unlockAfter);
        ads().closeVideo();
        frames(1);
        // Counts are per round, so the log has to be emptied before the next case.
        logged().clear();
    }
}

// A soldier and a raider put right in front of the player, facing it: while
// the level is played they hurt the player; once it has ended, won or lost,
// they stop attacking, no hit lands and the other end never comes.
TEST_F(GameManagerTest, OnceALevelHasEndedEnemiesStopAttackingAndThePlayerTakesNoDamage) {
    enum class End { None, Won, Lost };
    struct Case {
        const char* name;
        End end;
    };
    // The first case is the control: it shows that enemies placed like this do hit the player,
    // without which the zeros in the other two would prove nothing.
    const Case cases[] = {{"still playing", End::None}, {"won", End::Won}, {"lost", End::Lost}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(5, 5);
        SceneNode& player = *world().findByTag("Player");
        KitPlayer& body = *player.getComponent<KitPlayer>();
        // Metres ahead of the player and to its right, turned to face it.
        auto faceThePlayer = [&](std::string_view path, float ahead, float right) -> SceneNode& {
            SceneNode& enemy = *world().findByPath(path);
            glm::vec3 forward = player.forward();
            forward.y = 0.0f;
            forward = glm::normalize(forward);
            // Forward cross up points to the right: forward (0, 0, -1) with up (0, 1, 0) gives (1,
            // 0, 0). Flattening forward beforehand keeps the enemies level with the player even if
            // it looks up or down.
            const glm::vec3 side = glm::cross(forward, glm::vec3(0.0f, 1.0f, 0.0f));
            enemy.setPosition(player.position() + forward * ahead + side * right);
            // The height difference is dropped so that the enemy turns without tilting. The
            // offsets must not both be 0, or there would be no direction to normalize.
            glm::vec3 back = player.position() - enemy.position();
            back.y = 0.0f;
            enemy.setRotation(glm::quatLookAt(glm::normalize(back), glm::vec3(0.0f, 1.0f, 0.0f)));
            return enemy;
        };
        // The soldier stands 5 m ahead and 1.5 m to the left, the raider 1 m ahead and 1 m to the
        // right, so neither blocks the other.
        KitNpc& soldier = *faceThePlayer("Levels/Level5/Enemies/Npc1", 5.0f, -1.5f).getComponent<KitNpc>();
        faceThePlayer("Levels/Level5/Enemies/Raider1", 1.0f, 1.0f);
        if (c.end == End::Won) gm().LevelComplete();
        if (c.end == End::Lost) {
            gm().GameOver();
            world().setTimeScale(1.0);  // holding fire must not rest on frozen time
        }
        // The end chosen above has already logged its line; clearing here means that only an end
        // arriving later can be counted.
        logged().clear();
        const float before = body.hitPoints;
        int shotsInFlight = 0;
        for (int i = 0; i < 6 * 60; ++i) {
            frames(1);
            // Active shots are added up frame by frame, so one shot in flight for ten frames adds
            // 10. Only zero or not zero carries meaning.
            for (const auto& shot : soldier.weapon->pool()) shotsInFlight += shot->activeSelf() ? 1 : 0;
        }
        if (c.end == End::None) {
            EXPECT_GT(shotsInFlight, 0);
            EXPECT_LT(body.hitPoints, before);
            ads().closeVideo();
            continue;
        }
        EXPECT_EQ(shotsInFlight, 0) << "the soldier fired";
        EXPECT_EQ(body.hitPoints, before);
        dealShotDamage(player, 50.0f);  // a shot still in the air
        EXPECT_EQ(body.hitPoints, before);
        frames(1);
        // The log shows that the opposite end was not even called, which is stricter than its
        // panel staying hidden.
        EXPECT_EQ(logged().count(c.end == End::Won ? "Game Over Fun" : "Level Complete Fun"), 0);
        EXPECT_EQ(shown("HUD/GameOverPanel"), c.end == End::Lost);
        EXPECT_EQ(shown("HUD/LevelCompletePanel"), c.end == End::Won);
        ads().closeVideo();
    }
}

TEST_F(GameManagerTest, SkipWithoutNetworkOnlyShowsThePanel) {
    play(2, 2);
    device().setNetworkReachable(false);
    gm().LevelSkip();
    EXPECT_TRUE(shown("HUD/AdsNotAvailablePanel"));
    // The key must be absent, not merely 0: without a network the skip stops before it writes
    // anything.
    EXPECT_FALSE(store().hasKey(keys::SkipLevel));
    EXPECT_EQ(ads().videosShown(), 0u);
    gm().AdsNotAvai();
    EXPECT_FALSE(shown("HUD/AdsNotAvailablePanel"));

    device().setNetworkReachable(true);
    gm().LevelSkip();
    // With the network back, the same call writes the skip mark and shows a video.
    EXPECT_EQ(store().getInt(keys::SkipLevel), 1);
    EXPECT_EQ(ads().videosShown(), 1u);
}

TEST_F(GameManagerTest, OwnedWeaponsAndGrenadesReachThePlayerEveryFrame) {
    store().setInt(keys::Mp5, 1);
    store().setInt(keys::Sniper, 2);  // only exactly 1 means owned
    store().setInt(keys::grenade, -1);
    play(1, 1);
    auto behavior = [&](std::string_view path) { return world().findByPath(path)->getComponent<KitWeaponBehavior>(); };
    EXPECT_TRUE(behavior("Player/MainCamera/Weapons/Mp5")->haveWeapon);
    EXPECT_FALSE(behavior("Player/MainCamera/Weapons/Sniper")->haveWeapon);
    EXPECT_FALSE(behavior("Player/MainCamera/Weapons/Pistol")->haveWeapon);
    EXPECT_EQ(store().getInt(keys::grenade), 0);
    EXPECT_EQ(world().findByPath("HUD/GamePlayPanel/GrenadeCount")->getComponent<Text>()->text, "0");

    store().setInt(keys::grenade, 4);
    behavior("Player/MainCamera/Weapons/Grenade")->ammo = 1;  // whatever the kit did this frame
    // The stored count is written over the weapon's ammo in each frame, so the 1 set above becomes
    // 4. The store is the authority, and ammo changed on the weapon alone does not last.
    frames(1);
    EXPECT_EQ(behavior("Player/MainCamera/Weapons/Grenade")->ammo, 4);
}

TEST_F(GameManagerTest, TallyClampsTwoKillsInOneFrameBeforeShowingIt) {
    play(1, 1);
    EnemyLeft& tally = *EnemyLeft::instance.get();
    EXPECT_EQ(tally.enterTotalEnimes, 3);
    // Two kills in one frame can step from 1 past 0 to -1. The value is set directly to test the
    // clamp without staging the kills.
    tally.myenemiesleft = -1;
    frames(1);
    EXPECT_EQ(tally.myenemiesleft, 0);
    EXPECT_EQ(world().findByPath("HUD/GamePlayPanel/EnemyCount")->getComponent<Text>()->text, "0/3");
    // The check falls just short of the delay, and the next 0.1 s carries it past, which pins the
    // wait from both sides.
    runSeconds(EnemyLeft::kCompleteDelay - 0.05);
    EXPECT_FALSE(shown("HUD/LevelCompletePanel"));
    runSeconds(0.1);
    EXPECT_TRUE(shown("HUD/LevelCompletePanel"));
}

TEST_F(GameManagerTest, PausedAtZeroTheTallyStartsOneCompletionNotOneAFrame) {
    play(1, 1);
    EnemyLeft& tally = *EnemyLeft::instance.get();
    tally.myenemiesleft = 0;
    // The tally has to be seen at 0 by one running frame, so that the delayed completion is
    // already waiting when time stops.
    frames(1);
    world().setTimeScale(0.0);
    frames(2);
    // Taken after the pause has settled, this is the number of waiting sequences to hold. If every
    // frame that read 0 started another completion, it would climb by 600 below.
    const std::size_t sleeping = world().sequences().sleepingCount();
    frames(600);
    EXPECT_EQ(world().sequences().sleepingCount(), sleeping);

    // Resumed, it completes once, 2 s of scaled time after the tally first read 0.
    world().setTimeScale(1.0);
    // The paused frames added nothing to the wait, so nearly the whole delay is still to run.
    runSeconds(EnemyLeft::kCompleteDelay - 0.05);
    EXPECT_FALSE(shown("HUD/LevelCompletePanel"));
    runSeconds(0.1);
    EXPECT_TRUE(shown("HUD/LevelCompletePanel"));
    EXPECT_EQ(logged().count("Level Complete Fun"), 1);
}

TEST_F(GameManagerTest, TallyFindsTheActiveFleshNodesAsTheyChange) {
    play(5, 5);
    EnemyLeft& tally = *EnemyLeft::instance.get();
    auto enemy = [&](const char* path) -> SceneNode& { return *world().findByPath(path); };
    struct Step {
        const char* what;
        std::function<void()> act;
        int found;
    };
    // The steps build on one another. The extra node hangs directly under the level, outside the
    // enemy group, so it alone remains when the group is off. Switching the group on again gives
    // 11: of the 13 at first, one is still inactive, one destroyed and one untagged, which leaves
    // 10 plus the extra.
    const Step steps[] = {
        {"as built: ten soldiers and three raiders", [] {}, 13},
        {"one deactivated", [&] { enemy("Levels/Level5/Enemies/Npc1").setActive(false); }, 12},
        {"one destroyed", [&] { world().destroy(enemy("Levels/Level5/Enemies/Npc2")); }, 11},
        {"one untagged", [&] { enemy("Levels/Level5/Enemies/Npc3").setTag(""); }, 10},
        {"a new one in play", [&] { world().createNode("Extra", &enemy("Levels/Level5")).setTag("Flesh"); }, 11},
        {"a new one in another level", [&] { world().createNode("Extra", &enemy("Levels/Level7")).setTag("Flesh"); },
         11},
        {"the group switched off", [&] { enemy("Levels/Level5/Enemies").setActive(false); }, 1},
        {"and on again", [&] { enemy("Levels/Level5/Enemies").setActive(true); }, 11},
        {"nothing happens", [] {}, 11},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // The tally refreshes its list during a frame, so a change is not visible to it before
        // this.
        frames(1);
        EXPECT_EQ(tally.enemiesLeft, step.found);
        // Stops here on a wrong size, as the loop below checks only the entries that are present.
        ASSERT_EQ(tally.enemies.size(), static_cast<std::size_t>(step.found));
        for (const auto& e : tally.enemies) {
            ASSERT_TRUE(e);
            EXPECT_TRUE(e->activeInHierarchy());
            EXPECT_EQ(e->tag(), "Flesh");
        }
    }
}

}  // namespace

namespace {

// The time keys are the player's only while the level is played: behind a
// panel or after an end, a key must leave the controller's time scale alone.
TEST_F(GameManagerTest, TimeKeysActOnlyWhileTheLevelIsInPlay) {
    struct Case {
        const char* state;
        std::function<void(GameManager&)> enter;
        KeyCode key;
        double scaleAfter;
    };
    // In play, 7 stops time and 9 slows it to 0.3. After a completion time runs at 1, so there 7
    // is the telling key; behind a panel or after a game over time stands at 0, and 0 is pressed
    // to see that it stays there.
    const Case cases[] = {
        {"in play, 7", [](GameManager&) {}, KeyCode::Alpha7, 0.0},
        {"in play, 9", [](GameManager&) {}, KeyCode::Alpha9, 0.3},
        {"paused, 0", [](GameManager& g) { g.btn_pause(); }, KeyCode::Alpha0, 0.0},
        {"settings, 0", [](GameManager& g) { g.SettingOn(); }, KeyCode::Alpha0, 0.0},
        {"game over, 0", [](GameManager& g) { g.GameOver(); }, KeyCode::Alpha0, 0.0},
        {"completed, 7", [](GameManager& g) { g.LevelComplete(); }, KeyCode::Alpha7, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Loading the level again sets the time scale back to 1, so a round that ended at 0 does
        // not affect the next.
        play(2, 2);
        c.enter(gm());
        frames(1);
        // Press and release get a frame each, so the press is seen as a new one and no key is
        // still held when the next round begins.
        world().input().queueKeyDown(c.key);
        frames(1);
        world().input().queueKeyUp(c.key);
        frames(1);
        EXPECT_EQ(world().timeScale(), c.scaleAfter);
        ads().closeVideo();
    }
}

}  // namespace
