// The game in a real window, driven by SDL's own events: fingers of a touch
// screen pushed into SDL's queue (normalised, as SDL sends them), the app's
// trips to the background, low memory. Runs on a display (`make test` gives
// this binary a private Xvfb one).
#include "app/WindowFrontEnd.h"
#include "controls/MobileInputRig.h"
#include "platform/ads/OfflineAdScreens.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/KitInput.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/PrefsValue.h"
#include "platform/window/Window.h"
#include "support/TestEngine.h"

#include <SDL2/SDL.h>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr SDL_TouchID kTouchScreen = 5;
constexpr float kNear = 0.01f;  // reference pixels: what a trip through SDL's fractions may move a point

class TouchAndAppLife : public testing_support::EngineTest {
protected:
    void SetUp() override {
        if (!displayAvailable()) GTEST_SKIP() << "no display";
        store().setInt("accept", 1);  // consent given: a video asked for would show
        cards_ = &OfflineAdScreens::build(world(), ads(), ScreenSpace{}.reference);
        front = app::WindowFrontEnd::open(*engine_, *cards_, {1280, 720}, GlApi::Desktop, kFrame, false);
        ASSERT_NE(front, nullptr);
    }
    void TearDown() override {
        front.reset();
        EngineTest::TearDown();
    }

    void level() {
        store().setInt("level", 4);
        startScene("GamePlay");
        run(2);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) front->frame();
    }

    SceneNode& node(const std::string& path) {
        SceneNode* n = world().findByPath(path);
        if (!n) throw std::runtime_error("no node " + path);
        return *n;
    }
    glm::vec2 at(const std::string& path) { return glm::vec2(node(path).position()); }
    bool active(const std::string& path) { return node(path).activeInHierarchy(); }
    bool firing() { return world().findComponent<MobileInputRig>()->setFire; }

    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
    // A finger at reference pixels, sent as SDL sends one: fractions of the window from its top-left.
    void finger(Uint32 type, SDL_FingerID id, glm::vec2 ref) {
        const glm::vec2 w = front->screen().toWindow(ref);
        const glm::vec2 size = front->screen().window;
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = kTouchScreen;
        e.tfinger.fingerId = id;
        e.tfinger.x = w.x / size.x;
        e.tfinger.y = 1.0f - w.y / size.y;
        e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
        push(e);
    }
    void tapWithAFinger(const std::string& path) {
        finger(SDL_FINGERDOWN, 9, at(path));
        finger(SDL_FINGERUP, 9, at(path));
        run(1);
    }
    void mouse(Uint32 type, glm::vec2 ref, Uint32 which = 0) {
        const glm::vec2 w = front->screen().toWindow(ref);
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(w.x);
        e.button.y = static_cast<int>(front->screen().window.y - w.y);
        push(e);
    }
    static SDL_Event appEvent(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }
    static SDL_Event windowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }

    static constexpr const char* kStick = "HUD/GamePlayPanel/Controls/Movement";
    static constexpr const char* kFire = "HUD/GamePlayPanel/Controls/Fire";
    static constexpr glm::vec2 kOpenGround{640.0f, 450.0f};  // the look area, clear of every control

    OfflineAdScreens* cards_ = nullptr;
    std::unique_ptr<app::WindowFrontEnd> front;
};

TEST_F(TouchAndAppLife, ThreeFingersHoldTheStickTurnTheViewAndFireAtOnce) {
    level();
    const glm::vec2 stick = at(kStick);
    // The view's finger first, so it is the primary pointer: still it only turns the view.
    finger(SDL_FINGERDOWN, 102, kOpenGround);
    finger(SDL_FINGERDOWN, 101, stick);
    run(1);
    EXPECT_FALSE(firing());
    EXPECT_FALSE(device().cursorLocked());
    finger(SDL_FINGERDOWN, 103, at(kFire));
    run(1);
    finger(SDL_FINGERMOTION, 101, stick + glm::vec2(0.0f, 300.0f));  // pushed right up, past the stick's travel
    finger(SDL_FINGERMOTION, 102, kOpenGround + glm::vec2(30.0f, -20.0f));
    run(1);
    const glm::vec2 push = KitInputSettings::joystickInputVector;
    EXPECT_NEAR(push.x, 0.0f, kNear);
    EXPECT_NEAR(push.y, 1.0f, kNear);
    const glm::vec2 look = KitInputSettings::touchPanelLook;
    EXPECT_NEAR(look.x, 30.0f, kNear);
    EXPECT_NEAR(look.y, -20.0f, kNear);
    EXPECT_TRUE(firing());
    // A finger on the view turns it only: it neither shoots nor takes the cursor.
    EXPECT_FALSE(device().cursorLocked());

    finger(SDL_FINGERUP, 101, stick + glm::vec2(0.0f, 300.0f));
    finger(SDL_FINGERUP, 102, kOpenGround + glm::vec2(30.0f, -20.0f));
    finger(SDL_FINGERUP, 103, at(kFire));
    run(1);
    EXPECT_EQ(KitInputSettings::joystickInputVector, glm::vec2(0.0f));
    EXPECT_FALSE(firing());
}

TEST_F(TouchAndAppLife, AFingerThatLeavesItsControlKeepsItUntilItLifts) {
    level();
    const glm::vec2 stick = at(kStick);
    const glm::vec2 pause = at("HUD/GamePlayPanel/PauseButton");
    finger(SDL_FINGERDOWN, 1, stick);
    finger(SDL_FINGERDOWN, 2, at(kFire));
    run(1);
    // The stick's finger wanders over the view, Fire's onto the pause button.
    finger(SDL_FINGERMOTION, 1, kOpenGround);
    finger(SDL_FINGERMOTION, 2, pause);
    run(1);
    const glm::vec2 towards = glm::normalize(kOpenGround - stick);
    EXPECT_NEAR(KitInputSettings::joystickInputVector.x, towards.x, kNear);
    EXPECT_NEAR(KitInputSettings::joystickInputVector.y, towards.y, kNear);
    EXPECT_EQ(KitInputSettings::touchPanelLook, glm::vec2(0.0f)) << "the view took a finger that was the stick's";
    EXPECT_TRUE(firing());

    finger(SDL_FINGERUP, 1, kOpenGround);
    finger(SDL_FINGERUP, 2, pause);
    run(1);
    EXPECT_EQ(KitInputSettings::joystickInputVector, glm::vec2(0.0f));
    EXPECT_FALSE(firing());
    // Lifted over the pause button, Fire's finger did not press it.
    EXPECT_FALSE(active("HUD/PausePanel"));
    EXPECT_EQ(world().timeScale(), 1.0);
}

TEST_F(TouchAndAppLife, TwoLayoutEditorsAreDraggedAtOnceEachByItsOwnFinger) {
    level();
    tapWithAFinger("HUD/GamePlayPanel/SettingsButton");
    tapWithAFinger("HUD/SettingsPanel/Customize");
    ASSERT_TRUE(active("HUD/CustomizationPanel"));
    const glm::vec2 fireFrom = at("HUD/CustomizationPanel/Fire");
    const glm::vec2 stickFrom = at("HUD/CustomizationPanel/Movement");
    const glm::vec2 fireTo{300.0f, 200.0f};
    const glm::vec2 stickTo{500.0f, 400.0f};
    finger(SDL_FINGERDOWN, 21, fireFrom);
    finger(SDL_FINGERDOWN, 22, stickFrom);
    run(1);
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        finger(SDL_FINGERMOTION, 21, fireFrom + (fireTo - fireFrom) * t);
        finger(SDL_FINGERMOTION, 22, stickFrom + (stickTo - stickFrom) * t);
        run(1);
    }
    finger(SDL_FINGERUP, 21, fireTo);
    finger(SDL_FINGERUP, 22, stickTo);
    run(1);
    EXPECT_EQ(store().getString("Customized1"), "true");
    EXPECT_EQ(store().getString("Customized7"), "true");
    EXPECT_NEAR(store().getFloat("FireX"), fireTo.x, kNear);
    EXPECT_NEAR(store().getFloat("FireY"), fireTo.y, kNear);
    EXPECT_NEAR(store().getFloat("MovementX"), stickTo.x, kNear);
    EXPECT_NEAR(store().getFloat("MovementY"), stickTo.y, kNear);
}

TEST_F(TouchAndAppLife, TheMouseIsThePrimaryPointerOnlyWhileNoFingerIsDown) {
    level();
    finger(SDL_FINGERDOWN, 7, at(kFire));
    run(1);
    EXPECT_NEAR(engine_->input().pointerPosition().x, at(kFire).x, kNear);
    // A mouse press on the view with a finger down means nothing.
    mouse(SDL_MOUSEBUTTONDOWN, kOpenGround);
    mouse(SDL_MOUSEBUTTONUP, kOpenGround);
    run(1);
    EXPECT_FALSE(device().cursorLocked());
    EXPECT_NEAR(engine_->input().pointerPosition().x, at(kFire).x, kNear);
    finger(SDL_FINGERUP, 7, at(kFire));
    run(1);
    // No finger down: the mouse's press on the view shoots and takes the cursor.
    mouse(SDL_MOUSEBUTTONDOWN, kOpenGround);
    run(1);
    EXPECT_TRUE(device().cursorLocked());
    EXPECT_TRUE(firing());
}

TEST_F(TouchAndAppLife, TheMouseSdlMakesOfATouchIsNotASecondPress) {
    level();
    // As SDL sends a touch where it makes mouse events of it anyway: the finger, then its mouse.
    finger(SDL_FINGERDOWN, 8, kOpenGround);
    mouse(SDL_MOUSEBUTTONDOWN, kOpenGround, SDL_TOUCH_MOUSEID);
    run(1);
    finger(SDL_FINGERUP, 8, kOpenGround);
    mouse(SDL_MOUSEBUTTONUP, kOpenGround, SDL_TOUCH_MOUSEID);
    run(1);
    // Only the mouse's press on the view shoots and takes the cursor; the finger's must not turn into one.
    mouse(SDL_MOUSEBUTTONDOWN, kOpenGround, SDL_TOUCH_MOUSEID);
    run(1);
    EXPECT_FALSE(device().cursorLocked());
    EXPECT_FALSE(firing());
}

TEST_F(TouchAndAppLife, GoingToTheBackgroundPausesTheLevelOnItsPanelAndComingBackKeepsItThere) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> away;
        std::vector<SDL_Event> back;
    };
    const Case cases[] = {
        {"a phone's home button", {appEvent(SDL_APP_WILLENTERBACKGROUND), appEvent(SDL_APP_DIDENTERBACKGROUND)},
         {appEvent(SDL_APP_WILLENTERFOREGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND)}},
        {"the desktop's focus", {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
         {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}},
        {"the window minimised", {windowEvent(SDL_WINDOWEVENT_MINIMIZED)}, {windowEvent(SDL_WINDOWEVENT_RESTORED)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level();
        finger(SDL_FINGERDOWN, 4, at(kFire));
        run(1);
        ASSERT_TRUE(firing());
        store().setInt("score", 321);  // written, not yet committed
        for (const SDL_Event& e : c.away) push(e);
        front->pump();
        // At once, before another frame: the level waits on its pause panel and the store is on disk.
        EXPECT_EQ(world().timeScale(), 0.0);
        EXPECT_TRUE(active("HUD/PausePanel"));
        EXPECT_FALSE(active("HUD/GamePlayPanel"));
        const auto saved = store().savedEntries();
        ASSERT_TRUE(saved.has_value());
        EXPECT_TRUE(std::any_of(saved->begin(), saved->end(), [](const PrefsEntry& e) {
            return e.key == "score" && e.value == PrefsValue(std::int32_t{321});
        }));
        run(2);
        EXPECT_FALSE(firing()) << "the finger held when the app left still fires";
        EXPECT_EQ(ads().videosShown(), 0u) << "going away is not the pause button: no video";

        for (const SDL_Event& e : c.back) push(e);
        run(3);
        EXPECT_EQ(world().timeScale(), 0.0);
        EXPECT_TRUE(active("HUD/PausePanel"));
        EXPECT_FALSE(active("HUD/GamePlayPanel"));
        // The finger that was down when the app left lifts now: it is nobody's.
        finger(SDL_FINGERUP, 4, at(kFire));
        run(1);
        tapWithAFinger("HUD/PausePanel/Resume");
        EXPECT_EQ(world().timeScale(), 1.0);
        EXPECT_TRUE(active("HUD/GamePlayPanel"));
    }
}

TEST_F(TouchAndAppLife, PressesHeldWhenTheAppLeftDoNotStandInTheWayOfTheNext) {
    level();
    // The mouse held on the view, and a finger on the stick, when the window loses focus:
    // their releases happen elsewhere and never arrive.
    mouse(SDL_MOUSEBUTTONDOWN, kOpenGround);
    finger(SDL_FINGERDOWN, 31, at(kStick));
    run(1);
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    run(1);
    ASSERT_TRUE(active("HUD/PausePanel"));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    run(1);
    // A new finger is the primary pointer again.
    const glm::vec2 resume = at("HUD/PausePanel/Resume");
    finger(SDL_FINGERDOWN, 32, resume + glm::vec2(5.0f, 0.0f));
    run(1);
    EXPECT_NEAR(engine_->input().pointerPosition().x, resume.x + 5.0f, kNear);
    finger(SDL_FINGERUP, 32, resume + glm::vec2(5.0f, 0.0f));
    run(1);
    ASSERT_TRUE(active("HUD/GamePlayPanel"));
    // And the mouse's next click is a click.
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    run(1);
    ASSERT_TRUE(active("HUD/PausePanel"));
    mouse(SDL_MOUSEBUTTONDOWN, resume);
    mouse(SDL_MOUSEBUTTONUP, resume);
    run(1);
    EXPECT_TRUE(active("HUD/GamePlayPanel"));
    EXPECT_EQ(world().timeScale(), 1.0);
}

TEST_F(TouchAndAppLife, TheMenusGoToTheBackgroundAndComeBackAsTheyWere) {
    startScene("MainMenu");
    run(2);
    ASSERT_TRUE(active("MenuCanvas/MainmenuPanel/PlayButton"));
    push(appEvent(SDL_APP_DIDENTERBACKGROUND));
    run(2);
    push(appEvent(SDL_APP_DIDENTERFOREGROUND));
    run(2);
    EXPECT_EQ(world().activeSceneName(), "MainMenu");
    EXPECT_EQ(world().timeScale(), 1.0);
    // The menu still takes a finger: its play button opens level selection.
    tapWithAFinger("MenuCanvas/MainmenuPanel/PlayButton");
    run(1);
    EXPECT_EQ(world().activeSceneName(), "LevelSelection");
}

TEST_F(TouchAndAppLife, LowMemoryDropsTheGlyphsAndMeshesAndTheNextFrameLooksTheSame) {
    level();
    testing_support::TempDir shots;
    ASSERT_EQ(front->screenshot((shots.path() / "before.png").string()), std::nullopt);
    const render::Screenshot before = *front->lastScreenshot();
    push(appEvent(SDL_APP_LOWMEMORY));
    front->pump();  // no frame between: the same world, drawn from caches made again
    ASSERT_EQ(front->screenshot((shots.path() / "after.png").string()), std::nullopt);
    const render::Screenshot after = *front->lastScreenshot();
    EXPECT_TRUE(before.rgba == after.rgba) << "the frame drawn from rebuilt caches differs";

    const std::regex line(R"(low memory: dropped (\d+) glyphs and (\d+) meshes, made again when next drawn)");
    bool seen = false;
    for (const auto& l : logged().lines()) {
        std::smatch m;
        if (!std::regex_match(l.text, m, line)) continue;
        seen = true;
        EXPECT_GT(std::stoi(m[1]), 0) << "the HUD's text was drawn: there were glyphs";
        EXPECT_GT(std::stoi(m[2]), 0) << "the level was drawn: there were meshes";
    }
    EXPECT_TRUE(seen);
}

}  // namespace
