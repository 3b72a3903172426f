// The app's trips to the background, headless: what a level and the menus
// make of them in each state the level can be in.
#include "app/AppLifecycle.h"
#include "app/PersonInput.h"
#include "level/GameManager.h"
#include "platform/core/World.h"
#include "platform/ui/ScreenSpace.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engine;

namespace {

class AppLifecycleTest : public testing_support::EngineTest {
protected:
    // The level number is stored before the scene starts, so GamePlay comes up with it. The loop
    // below calls this once per case to begin from a newly started level.
    void level() {
        store().setInt("level", 4);
        startScene("GamePlay");
        frames(2);
    }
    bool active(const std::string& path) {
        SceneNode* n = world().findByPath(path);
        EXPECT_NE(n, nullptr) << path;
        // EXPECT_NE does not stop the function, so the null test here keeps a missing node from
        // being followed; such a node reads as inactive.
        return n && n->activeInHierarchy();
    }

    // Declared before life, whose initialiser uses it; members are built in declaration order.
    app::PersonInput person{*engine_, nullptr, ScreenSpace{}.reference};
    app::AppLifecycle life{*engine_, person};
};

struct StateCase {
    const char* state;
    std::function<void(GameManager&)> enter;
    bool pausePanel;           // shown after the trip
    const char* panelStaying;  // a panel that must still be up after it, or null
};

TEST_F(AppLifecycleTest, OnlyALevelInPlayGoesToItsPausePanel) {
    const StateCase cases[] = {
        {"playing", [](GameManager&) {}, true, nullptr},
        {"slowed by the time keys", [](GameManager& gm) { gm.world().setTimeScale(0.05); }, true, nullptr},
        {"paused already", [](GameManager& gm) { gm.btn_pause(); }, true, nullptr},
        {"in its settings", [](GameManager& gm) { gm.SettingOn(); }, false, "HUD/SettingsPanel"},
        {"in the layout editor",
         [](GameManager& gm) {
             gm.SettingOn();
             gm.CustomizationOn();
         },
         false, "HUD/CustomizationPanel"},
        {"over", [](GameManager& gm) { gm.GameOver(); }, false, "HUD/GameOverPanel"},
        {"complete", [](GameManager& gm) { gm.LevelComplete(); }, false, "HUD/LevelCompletePanel"},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.state);
        level();
        // Fetched after level() in every round, because the start of the scene may have replaced
        // the instance the previous case used.
        GameManager& gm = *GameManager::instance;
        c.enter(gm);
        frames(1);
        // Taken after the state is entered: a level that gets no pause panel must keep exactly
        // this scale, while one slowed to 0.05 must still drop to 0.
        const double timeScaleBefore = world().timeScale();
        life.handle(app::AppEvent::Background, nullptr);
        frames(2);
        EXPECT_EQ(active("HUD/PausePanel"), c.pausePanel);
        if (c.pausePanel) {
            EXPECT_EQ(world().timeScale(), 0.0);
            EXPECT_FALSE(active("HUD/GamePlayPanel"));
        } else {
            EXPECT_EQ(world().timeScale(), timeScaleBefore);
        }
        if (c.panelStaying) {
            EXPECT_TRUE(active(c.panelStaying));
        }
        // Returning is no resume: a level paused by the trip stays paused, and one showing another
        // panel gains no pause panel.
        life.handle(app::AppEvent::Foreground, nullptr);
        frames(2);
        EXPECT_EQ(active("HUD/PausePanel"), c.pausePanel) << "coming back changed the level";
    }
}

TEST_F(AppLifecycleTest, TheDesktopsFocusCountsOnlyOnceTheWindowHasHadIt) {
    level();
    // A window a bare X server never gave focus to is told it lost it: the level plays on.
    life.focusLost();
    frames(1);
    EXPECT_FALSE(active("HUD/PausePanel"));
    EXPECT_EQ(world().timeScale(), 1.0);
    // From here a loss counts, so the same call that changed nothing above now pauses the level.
    life.focusGained();
    life.focusLost();
    frames(1);
    EXPECT_TRUE(active("HUD/PausePanel"));
    EXPECT_TRUE(life.inBackground());
}

TEST_F(AppLifecycleTest, TheMainMenuGoesAndComesBackUntouched) {
    store().setInt("accept", 1);
    startScene("MainMenu");
    frames(2);
    life.handle(app::AppEvent::Background, nullptr);
    // Arrives between the two halves of the trip, so the menu has to come through it while in the
    // background.
    life.handle(app::AppEvent::LowMemory, nullptr);
    frames(2);
    life.handle(app::AppEvent::Foreground, nullptr);
    frames(2);
    EXPECT_EQ(world().activeSceneName(), "MainMenu");
    EXPECT_EQ(world().timeScale(), 1.0);
    EXPECT_TRUE(active("MenuCanvas/MainmenuPanel"));
    EXPECT_TRUE(logged().contains("low memory: dropped 0 glyphs and 0 meshes, made again when next drawn"));
}

}  // namespace
