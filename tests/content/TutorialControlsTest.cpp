// Level 1's tutorial performed by the controls its panels teach, on the
// phone's controls and the desktop's keys and mouse alike.

#include "level/Tutorial.h"
#include "level/TutorialControls.h"
#include "platform/kits/KitCombatLinks.h"
#include "platform/kits/KitNpc.h"
#include "platform/kits/KitPlayer.h"
#include "platform/input/Input.h"
#include "platform/kits/KitFirstPersonController.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace engine;

namespace {


constexpr glm::vec2 kOpenView{640.0f, 450.0f};  // a pixel of the scene no control covers

struct TutorialControlsTest : testing_support::EngineTest {
    using EngineTest::at;
    using EngineTest::frames;
    Input& input() { return engine_->input(); }
    Tutorial& tutorial() { return *at("Levels/Level1/Tutorial").getComponent<Tutorial>(); }
    bool shown(int k) { return at("HUD/GamePlayPanel/Tutorial/Step" + std::to_string(k + 1)).activeSelf(); }
    void play() {
        store().setInt(keys::level, 1);
        startScene("GamePlay");
        frames(2);
    }
    // The steps before k done, and k's panel up.
    void reach(int k) {
        for (int i = 0; i < k; ++i) {
            std::invoke(kTutorialSteps[static_cast<std::size_t>(i)].perform, tutorial());
            runSeconds(1.05);
        }
        ASSERT_TRUE(shown(k));
    }
    glm::vec2 centre(const std::string& path) { return glm::vec2(at(path).position()); }
    void press(glm::vec2 at) {
        input().queuePointer(PointerPhase::Down, at);
        frames(1);
    }
    void release(glm::vec2 at) {
        input().queuePointer(PointerPhase::Up, at);
        frames(1);
    }
    void tap(const std::string& path) {
        press(centre(path));
        release(centre(path));
    }
    void key(KeyCode k) {
        input().queueKeyDown(k);
        frames(1);
        input().queueKeyUp(k);
        frames(1);
    }
    void dragFrom(glm::vec2 from, glm::vec2 by) {
        input().queuePointer(PointerPhase::Down, from);
        input().queuePointer(PointerPhase::Move, from + by);
        frames(1);
        release(from + by);
    }
};

TEST_F(TutorialControlsTest, EachStepIsPerformedByTheControlItsPanelTeaches) {
    struct Case {
        const char* control;
        int step;
        std::function<void(TutorialControlsTest&)> use;
    };
    const Case cases[] = {
        {"the movement stick", 0, [](auto& t) { t.dragFrom(t.centre("HUD/GamePlayPanel/Controls/Movement"), {0.0f, 60.0f}); }},
        {"W", 0, [](auto& t) { t.key(KeyCode::W); }},
        {"a drag on the view", 1, [](auto& t) { t.dragFrom(kOpenView, {60.0f, 0.0f}); }},
        {"the mouse", 1, [](auto& t) {
             t.input().queueLook({40.0f, 0.0f});
             t.frames(1);
         }},
        {"the use button on a pickup", 2, [](auto& t) {
             // A step from level 1's ammo box, looking down at it.
             t.at("Player").setPosition({9.0f, 1.0f, -6.8f});
             t.at("Player").template getComponent<KitFirstPersonController>()->turnView(0.0f, -45.0f);
             t.frames(1);
             t.tap("HUD/GamePlayPanel/UseButton");
         }},
        {"the use button on the machine gun", 2, [](auto& t) {
             // A step behind the gun beside the start.
             t.at("Player").setPosition({-1.2f, 1.0f, -3.6f});
             t.at("Player").template getComponent<KitFirstPersonController>()->turnView(0.0f, -45.0f);
             t.frames(1);
             t.tap("HUD/GamePlayPanel/UseButton");
             EXPECT_FALSE(t.at("Levels/Level1/Pickups/MachineGunPickup").activeSelf());
         }},
        {"the aim button", 3, [](auto& t) { t.tap("HUD/GamePlayPanel/Controls/Zoom"); }},
        {"the fire button", 4, [](auto& t) { t.tap("HUD/GamePlayPanel/Controls/Fire"); }},
        {"a press on the scene", 4, [](auto& t) {
             t.press(kOpenView);
             t.release(kOpenView);
         }},
        {"the health button", 5, [](auto& t) { t.tap("HUD/GamePlayPanel/HealthButton"); }},
        {"H", 5, [](auto& t) { t.key(KeyCode::H); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        play();
        reach(c.step);
        c.use(*this);
        EXPECT_EQ(tutorial().count, c.step + 1);
        EXPECT_FALSE(shown(c.step));
    }
}

TEST_F(TutorialControlsTest, AControlCountsOnlyWhileItsPanelIsShown) {
    play();
    // Aim while the first panel asks for walking: nothing, then or later.
    tap("HUD/GamePlayPanel/Controls/Zoom");
    EXPECT_EQ(tutorial().count, 0);
    key(KeyCode::W);
    EXPECT_EQ(tutorial().count, 1);
    // Turning in the second before the next panel is not that panel's answer.
    input().queueLook({40.0f, 0.0f});
    frames(1);
    EXPECT_EQ(tutorial().count, 1);
    runSeconds(1.05);
    ASSERT_TRUE(shown(1));
    input().queueLook({40.0f, 0.0f});
    frames(1);
    EXPECT_EQ(tutorial().count, 2);
    // Fire held from before its panel counts once the panel shows.
    runSeconds(1.05);
    std::invoke(kTutorialSteps[2].perform, tutorial());
    runSeconds(1.05);
    std::invoke(kTutorialSteps[3].perform, tutorial());
    press(centre("HUD/GamePlayPanel/Controls/Fire"));
    EXPECT_EQ(tutorial().count, 4);
    runSeconds(1.05);
    EXPECT_EQ(tutorial().count, 5);
    release(centre("HUD/GamePlayPanel/Controls/Fire"));
}

}  // namespace

// The tutorial's first panels teach walking, looking and taking things: the
// enemies stand unaware meanwhile (no sight, no shot at the player), and see
// from the Aim panel on.
TEST_F(TutorialControlsTest, TheEnemiesStandUnawareUntilTheAimPanelComesUp) {
    play();
    auto enemies = world().findByPath("Levels/Level1/Enemies")->children();
    ASSERT_FALSE(enemies.empty());
    auto health = [&] { return world().findByTag("Player")->getComponent<KitPlayer>()->hitPoints; };
    auto anyoneSees = [&] {
        for (SceneNode* e : enemies)
            if (auto* eyes = e->getComponentInChildren<KitVision>(true); eyes && eyes->isPlayerVisible) return true;
        return false;
    };
    const float full = health();
    // Long enough for the soldiers in view to have turned and fired many times.
    for (int step = 0; step < TutorialControls::kAim; ++step) {
        runSeconds(4.0);
        EXPECT_FALSE(anyoneSees()) << "panel " << step;
        for (SceneNode* e : enemies)
            if (auto* npc = e->getComponent<KitNpc>()) {
                EXPECT_FALSE(npc->isAlarmed()) << e->name();
            }
        std::invoke(kTutorialSteps[static_cast<std::size_t>(step)].perform, tutorial());
    }
    EXPECT_EQ(health(), full);
    runSeconds(1.05);
    ASSERT_TRUE(shown(TutorialControls::kAim));
    runSeconds(3.0);
    EXPECT_TRUE(anyoneSees());
}
