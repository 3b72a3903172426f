// What SDL reports, as the game gets it from the window. Runs on a display
// (`make test` gives this binary a private Xvfb one).
#include "platform/core/Log.h"
#include "platform/window/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace engine;

namespace {

// Feeds made-up input through SDL's event queue and checks the WindowEvent list that Window::poll
// hands back. Each test gets its own window from SetUp, with whatever opening it stirred up
// already drained, so that exact event counts mean something. Raw SDL events go in through
// pushAndPoll, while one test uses the window's own push methods and expects them to come back out
// of the same poll. The free helpers build SDL events with only the fields a test cares about. The
// tests also pin the coordinate rule: positions and motion come out with y growing upwards, though
// SDL counts downwards.
class WindowEvents : public ::testing::Test {
protected:
    // Both the skip and a failed ASSERT_NE here keep the test body from running, so the tests can
    // use window without checking it for null.
    void SetUp() override {
        if (!displayAvailable()) GTEST_SKIP() << "no display";
        window = Window::open("test", {640, 480}, log);
        ASSERT_NE(window, nullptr);
        drain();
    }
    void drain() {
        std::vector<WindowEvent> ignored;
        window->poll(ignored);
    }
    // The events go in together and are polled once, so the result also shows their order and
    // which of them were dropped.
    std::vector<WindowEvent> pushAndPoll(std::vector<SDL_Event> events) {
        for (auto& e : events) {
            e.common.timestamp = SDL_GetTicks();
            SDL_PushEvent(&e);
        }
        std::vector<WindowEvent> out;
        window->poll(out);
        return out;
    }

    Log log;
    // Members are destroyed in reverse order, so the window goes before the log that was handed to
    // Window::open.
    std::unique_ptr<Window> window;
};

// The default which of 0 stands for an ordinary mouse; passing SDL_TOUCH_MOUSEID marks the event
// as one SDL made from a touch.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// Only the keycode is filled in, not the scancode, so these tests rest on the translation going by
// keysym.sym.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST_F(WindowEvents, MouseButtonsArriveBottomLeftAtThePixelCentre) {
    const glm::ivec2 size = window->drawableSize();
    const auto got = pushAndPoll({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 20),
                                  mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 0)});
    // Fatal on purpose: the lines below index into got, which would run past its end if an event
    // were missing.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, WindowEvent::Kind::MouseDown);
    EXPECT_EQ(got[0].button, MouseButton::Left);
    // Only where the drawable matches the window's points does the pixel map one to one.
    if (size == glm::ivec2(640, 480)) {
        EXPECT_FLOAT_EQ(got[0].position.x, 100.5f);
        // Row 20 from the top spans 20 to 21, so its centre is 20.5 down, which is 459.5 up from
        // the bottom of a 480 high window.
        EXPECT_FLOAT_EQ(got[0].position.y, 480.0f - 20.5f);
    }
    EXPECT_EQ(got[1].kind, WindowEvent::Kind::MouseUp);
    EXPECT_EQ(got[1].button, MouseButton::Right);
}

SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 3;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;  // fractions of the window, from the top-left
    e.tfinger.y = y;
    return e;
}

TEST_F(WindowEvents, FingersArriveAsFingersAtDrawablePixelsBottomLeft) {
    const glm::vec2 size(window->drawableSize());
    // Finger 12 moves without ever going down, and is still expected: each event is translated by
    // itself, not checked against earlier ones.
    const auto got = pushAndPoll({fingerEvent(SDL_FINGERDOWN, 11, 0.25f, 0.75f),
                                  fingerEvent(SDL_FINGERMOTION, 12, 1.0f, 0.0f),
                                  fingerEvent(SDL_FINGERUP, 11, 0.0f, 1.0f)});
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].kind, WindowEvent::Kind::FingerDown);
    EXPECT_EQ(got[1].kind, WindowEvent::Kind::FingerMove);
    EXPECT_EQ(got[2].kind, WindowEvent::Kind::FingerUp);
    EXPECT_EQ(got[0].finger, 11);
    EXPECT_EQ(got[1].finger, 12);
    EXPECT_EQ(got[0].touchDevice, 3);
    // Only y is flipped: 0.75 down is 0.25 up, so a 640x480 drawable gives (160, 120). Unlike the
    // mouse, no half pixel is added. These fractions are exact in binary, which is why plain
    // equality will do.
    EXPECT_EQ(got[0].position, glm::vec2(0.25f * size.x, 0.25f * size.y));
    EXPECT_EQ(got[1].position, glm::vec2(size.x, size.y));  // the top-right corner
    EXPECT_EQ(got[2].position, glm::vec2(0.0f, 0.0f));      // the bottom-left corner
}

TEST_F(WindowEvents, OneSourcePerPressTheMouseSdlMakesOfATouchAndTheWheelAreDropped) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    SDL_Event madeMotion{};
    madeMotion.type = SDL_MOUSEMOTION;
    madeMotion.motion.which = SDL_TOUCH_MOUSEID;
    // A touch reaches the game once: as its finger, never again as a mouse.
    const auto got = pushAndPoll({fingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f), wheel,
                                  mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID), madeMotion,
                                  mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID),
                                  fingerEvent(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    // Six events go in and two come out: the wheel and the three mouse events carrying
    // SDL_TOUCH_MOUSEID must leave nothing behind.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, WindowEvent::Kind::FingerDown);
    EXPECT_EQ(got[1].kind, WindowEvent::Kind::FingerUp);
}

TEST_F(WindowEvents, TheAppsLifeAsTheSystemTellsIt) {
    struct Case {
        const char* what;
        SDL_Event event;
        WindowEvent::Kind kind;
    };
    const auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    const auto win = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    };
    // The "will" and "did" halves of a switch each give the same kind, and so do minimising and
    // restoring the window, so a reader of these events should not count on Background and
    // Foreground strictly alternating.
    const Case cases[] = {
        {"will enter background", app(SDL_APP_WILLENTERBACKGROUND), WindowEvent::Kind::Background},
        {"did enter background", app(SDL_APP_DIDENTERBACKGROUND), WindowEvent::Kind::Background},
        {"will enter foreground", app(SDL_APP_WILLENTERFOREGROUND), WindowEvent::Kind::Foreground},
        {"did enter foreground", app(SDL_APP_DIDENTERFOREGROUND), WindowEvent::Kind::Foreground},
        {"low memory", app(SDL_APP_LOWMEMORY), WindowEvent::Kind::LowMemory},
        {"minimised", win(SDL_WINDOWEVENT_MINIMIZED), WindowEvent::Kind::Background},
        {"restored", win(SDL_WINDOWEVENT_RESTORED), WindowEvent::Kind::Foreground},
        {"focus lost", win(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent::Kind::FocusLost},
        {"focus gained", win(SDL_WINDOWEVENT_FOCUS_GAINED), WindowEvent::Kind::FocusGained},
    };
    for (const Case& c : cases) {
        drain();  // what the X server says on its own goes first
        // One case per poll, so an event of the same kind from a neighbouring case cannot satisfy
        // this one.
        const auto got = pushAndPoll({c.event});
        // The X server may speak up in between (its own focus): ours must be there.
        EXPECT_TRUE(std::any_of(got.begin(), got.end(), [&](const WindowEvent& e) { return e.kind == c.kind; }))
            << c.what;
        // Leaves room for one stray event besides ours, yet still catches a translation that
        // reports much more than it was given.
        EXPECT_LE(got.size(), 2u) << c.what;
    }
}

TEST_F(WindowEvents, KeysAndTypedText) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "42");
    const auto got = pushAndPoll({key(SDL_KEYDOWN, SDLK_w), key(SDL_KEYDOWN, SDLK_4, true), key(SDL_KEYUP, SDLK_ESCAPE),
                                  key(SDL_KEYDOWN, SDLK_F12), text});
    // All five must arrive: a held key's repeat is passed on with its flag set, and F12 is
    // delivered as KeyCode::None rather than dropped.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].key, KeyCode::W);
    EXPECT_FALSE(got[0].repeat);
    EXPECT_EQ(got[1].key, KeyCode::Alpha4);
    EXPECT_TRUE(got[1].repeat);
    EXPECT_EQ(got[2].kind, WindowEvent::Kind::KeyUp);
    EXPECT_EQ(got[2].key, KeyCode::Escape);
    EXPECT_EQ(got[3].key, KeyCode::None);  // not a key the game knows
    EXPECT_EQ(got[4].kind, WindowEvent::Kind::Text);
    EXPECT_EQ(got[4].text, "42");
}

TEST_F(WindowEvents, MouseMotionIsRelativeWithYUp) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 10;
    motion.motion.xrel = 3;
    motion.motion.yrel = 4;  // SDL's y grows downwards
    const auto got = pushAndPoll({motion});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].motion, glm::vec2(3.0f, -4.0f));
}

// What a scenario pushes for its person reads back as the window's own events.
TEST_F(WindowEvents, PushedEventsReadBackAsTheWindowsOwn) {
    const glm::vec2 size(window->drawableSize());
    const glm::vec2 at{100.5f, size.y - 20.5f};  // the centre of a pixel, bottom-left origin
    window->pushMouseButton(MouseButton::Left, true, at);
    // The motion is given with y up already, so -4 means four rows down, matching the position
    // that drops by 4. The push has to turn it into SDL's direction for poll to turn it back.
    window->pushMouseMotion(at + glm::vec2(3.0f, -4.0f), {3, -4});
    window->pushMouseButton(MouseButton::Right, false, at);
    std::vector<WindowEvent> got;
    window->poll(got);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].kind, WindowEvent::Kind::MouseDown);
    EXPECT_EQ(got[0].button, MouseButton::Left);
    if (size == glm::vec2(640.0f, 480.0f)) {
        EXPECT_EQ(got[0].position, at);
        EXPECT_EQ(got[1].position, at + glm::vec2(3.0f, -4.0f));
    }
    EXPECT_EQ(got[1].kind, WindowEvent::Kind::MouseMove);
    EXPECT_EQ(got[1].motion, glm::vec2(3.0f, -4.0f));
    EXPECT_EQ(got[2].kind, WindowEvent::Kind::MouseUp);
    EXPECT_EQ(got[2].button, MouseButton::Right);

    // Every key the game knows, down and up.
    for (int k = static_cast<int>(KeyCode::None) + 1; k < static_cast<int>(KeyCode::Count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        window->pushKey(key, true);
        window->pushKey(key, false);
        // Emptied before each poll so the size check counts this key's two events alone, whatever
        // poll does with entries already in the list.
        got.clear();
        window->poll(got);
        ASSERT_EQ(got.size(), 2u) << keyCodeName(key);
        EXPECT_EQ(got[0].kind, WindowEvent::Kind::KeyDown);
        EXPECT_EQ(got[0].key, key) << keyCodeName(key);
        EXPECT_EQ(got[1].kind, WindowEvent::Kind::KeyUp);
        EXPECT_EQ(got[1].key, key) << keyCodeName(key);
    }

    // Text longer than one event holds, with two-byte letters across the cuts.
    std::string text;
    // Every third letter is the two-byte one: 14 of those and 26 plain ones make 54 bytes. An SDL2
    // text event holds 31 bytes plus the terminator, so at least two events are needed.
    for (int i = 0; i < 40; ++i) text += i % 3 == 0 ? "\xc3\xa9" : "a";
    window->pushText(text);
    got.clear();
    window->poll(got);
    ASSERT_GT(got.size(), 1u);
    std::string joined;
    for (const auto& e : got) {
        EXPECT_EQ(e.kind, WindowEvent::Kind::Text);
        // In UTF-8 the later bytes of a letter have 10 as their top bits. Here 0xC3 masks to 0xC0
        // and passes, while a piece starting at 0xA9 would mask to 0x80 and fail.
        EXPECT_NE(static_cast<unsigned char>(e.text.front()) & 0xC0, 0x80) << "a piece starts inside a letter";
        joined += e.text;
    }
    // Joining the pieces in order must give the text back byte for byte, so nothing may be lost,
    // doubled or reordered at a cut.
    EXPECT_EQ(joined, text);
}

}  // namespace
