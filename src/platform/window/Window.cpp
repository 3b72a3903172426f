/*
 * Opens an SDL window with a GL context, translates SDL's event queue into WindowEvents, and
 * pushes made-up input into that same queue. Pushed events come back through poll(), so they take
 * the same path as real ones. Positions on both sides are framebuffer pixels from the bottom-left;
 * the conversion helpers deal with SDL's top-left origin and with drawables denser than the
 * window.
 */
#include "platform/window/Window.h"

#include "platform/core/Log.h"
#include "platform/window/SdlKeys.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

// Owns the SDL objects and releases them in the order they depend on each other: context, window,
// then the video subsystem. The null checks let it clean up after an open() that stopped halfway.
struct Window::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Handles() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// A variable that is set but empty counts as no display.
bool displayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<Window> Window::open(const std::string& title, glm::ivec2 size, Log& log, GlApi api) {
    // One source per press: a finger is its own pointer, so SDL must not make
    // mouse events of touches (nor touches of the mouse). Mouse events SDL
    // marks as made from a touch are dropped in poll() as well.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the runner's own handlers end the game in order
    // The hints come first because SDL decides about signal handlers while it starts.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log.warning(fmt::format("no window: {}", SDL_GetError()));
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    // Created only once the subsystem has started, so its destructor's quit is matched by an init,
    // and each failure return below cleans up by dropping w.
    w->handles_ = std::make_unique<Handles>();
    // Must precede SDL_CreateWindow, which already uses some of these attributes.
    requestGlContext(api);
    w->handles_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                           size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->handles_->window) {
        log.warning(fmt::format("no window: {}", SDL_GetError()));
        return nullptr;
    }
    w->handles_->context = SDL_GL_CreateContext(w->handles_->window);
    if (!w->handles_->context) {
        log.warning(fmt::format("no {} context: {}", glApiName(api), SDL_GetError()));
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->handles_->window, w->handles_->context);
    SDL_GL_SetSwapInterval(0);  // the caller paces; failure is harmless
    // Lets SDL send the SDL_TEXTINPUT events that poll() reports as Text.
    SDL_StartTextInput();
    return w;
}

Window::~Window() {
    // The destructor's body runs before handles_ is destroyed, so the mouse is released while the
    // window still exists.
    if (captured_) SDL_SetRelativeMouseMode(SDL_FALSE);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(handles_->window, &w, &h);
    return {w, h};
}

// With a 640x360 window and a 1280x720 drawable, point (10, 20) becomes x = 10.5 * 2 = 21 and y =
// 720 - 20.5 * 2 = 679.
glm::vec2 Window::toBottomLeft(int x, int y) const {
    // SDL reports window points from the top-left; the drawable may be denser.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(handles_->window, &ww, &wh);
    const glm::ivec2 d = drawableSize();
    // A window reporting zero size falls back to scale 1 instead of dividing by zero.
    const float sx = ww > 0 ? static_cast<float>(d.x) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(d.y) / static_cast<float>(wh) : 1.0f;
    // The centre of the pixel under the pointer.
    return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(d.y) - (static_cast<float>(y) + 0.5f) * sy};
}

glm::vec2 Window::fromNormalised(glm::vec2 n) const {
    // SDL's finger positions are fractions of the window, from the top-left.
    const glm::vec2 d(drawableSize());
    // On a 1280x720 drawable, (0.25, 0.25) becomes (320, 540).
    return {n.x * d.x, (1.0f - n.y) * d.y};
}

// Drains SDL's queue, appending to out without clearing it. Inside the switches, break leads to
// the push at the end, while continue drops the event and fetches the next.
void Window::poll(std::vector<WindowEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        WindowEvent we;
        switch (e.type) {
            case SDL_QUIT:
                we.kind = WindowEvent::Kind::Quit;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST: we.kind = WindowEvent::Kind::FocusLost; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: we.kind = WindowEvent::Kind::FocusGained; break;
                    case SDL_WINDOWEVENT_MINIMIZED: we.kind = WindowEvent::Kind::Background; break;
                    case SDL_WINDOWEVENT_RESTORED: we.kind = WindowEvent::Kind::Foreground; break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: we.kind = WindowEvent::Kind::Resized; break;
                    default: continue;
                }
                break;
            // Both the will and the did signal are passed on, so one trip to the background can
            // report Background more than once; the return to the foreground behaves likewise.
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                we.kind = WindowEvent::Kind::Background;
                break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                we.kind = WindowEvent::Kind::Foreground;
                break;
            case SDL_APP_LOWMEMORY:
                we.kind = WindowEvent::Kind::LowMemory;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                we.kind = e.type == SDL_FINGERDOWN   ? WindowEvent::Kind::FingerDown
                          : e.type == SDL_FINGERUP   ? WindowEvent::Kind::FingerUp
                                                     : WindowEvent::Kind::FingerMove;
                we.position = fromNormalised({e.tfinger.x, e.tfinger.y});
                we.touchDevice = e.tfinger.touchId;
                we.finger = e.tfinger.fingerId;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) continue;  // a finger, already its own pointer
                we.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::MouseDown : WindowEvent::Kind::MouseUp;
                we.position = toBottomLeft(e.button.x, e.button.y);
                we.button = e.button.button == SDL_BUTTON_LEFT    ? MouseButton::Left
                            : e.button.button == SDL_BUTTON_RIGHT ? MouseButton::Right
                                                                  : MouseButton::Other;
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
                we.kind = WindowEvent::Kind::MouseMove;
                we.position = toBottomLeft(e.motion.x, e.motion.y);
                // The sign of y is flipped to grow upwards. Unlike position, motion stays in SDL's
                // window units and is not scaled to the drawable.
                we.motion = {static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)};
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                we.kind = e.type == SDL_KEYDOWN ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp;
                // Keys without a mapping are still reported, with KeyCode::None.
                we.key = keyCodeFromSdl(e.key.keysym.sym);
                we.repeat = e.key.repeat != 0;
                break;
            case SDL_TEXTINPUT:
                we.kind = WindowEvent::Kind::Text;
                we.text = e.text.text;
                break;
            default:
                continue;  // the wheel, the rest
        }
        out.push_back(std::move(we));
    }
}

// Undoes toBottomLeft(): in its 640x360 example, (21, 679) gives 10.5 and 20.5, and the floor
// brings back (10, 20). The half pixel added there keeps the floor from landing on the
// neighbouring point.
glm::ivec2 Window::toWindowPoint(glm::vec2 p) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(handles_->window, &ww, &wh);
    const glm::ivec2 d = drawableSize();
    const float sx = ww > 0 ? static_cast<float>(d.x) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(d.y) / static_cast<float>(wh) : 1.0f;
    return {static_cast<int>(std::floor(p.x / sx)), static_cast<int>(std::floor((static_cast<float>(d.y) - p.y) / sy))};
}

unsigned Window::windowId() const { return SDL_GetWindowID(handles_->window); }

namespace {

// SDL copies the event into its queue, so callers can pass a local.
void push(SDL_Event& e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

Uint8 sdlButton(MouseButton button) {
    switch (button) {
        case MouseButton::Left: return SDL_BUTTON_LEFT;
        case MouseButton::Right: return SDL_BUTTON_RIGHT;
        // Other travels as the middle button, which poll() reads back as Other.
        case MouseButton::Other: return SDL_BUTTON_MIDDLE;
    }
    return SDL_BUTTON_MIDDLE;
}

}  // namespace

void Window::pushMouseButton(MouseButton button, bool down, glm::vec2 at) const {
    const glm::ivec2 p = toWindowPoint(at);
    // Zeroing leaves the field which at 0, so poll() does not take the event for a mouse event
    // made from a touch and drop it.
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId();
    e.button.button = sdlButton(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = p.x;
    e.button.y = p.y;
    push(e);
}

// Takes motion with y upwards, as poll() reports it: (3, 5) is sent with yrel = -5 and comes back
// as (3, 5).
void Window::pushMouseMotion(glm::vec2 at, glm::ivec2 motion) const {
    const glm::ivec2 p = toWindowPoint(at);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId();
    e.motion.x = p.x;
    e.motion.y = p.y;
    e.motion.xrel = motion.x;
    e.motion.yrel = -motion.y;  // SDL's y grows downwards
    push(e);
}

void Window::pushKey(KeyCode key, bool down) const {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = windowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // None becomes SDLK_UNKNOWN, which poll() turns back into None. The repeat field stays 0, so a
    // pushed key is never marked as a repeat.
    e.key.keysym.sym = sdlFromKeyCode(key);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    push(e);
}

// Sends long text as several events, since SDL's text field has a fixed size; poll() then reports
// one Text event per piece. Empty text sends nothing.
void Window::pushText(const std::string& text) const {
    constexpr std::size_t kChunk = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;  // room for the terminator
    std::size_t from = 0;
    while (from < text.size()) {
        // If the cut falls on the third byte of a three-byte character, end moves back two bytes,
        // and the whole character opens the next event.
        std::size_t end = std::min(text.size(), from + kChunk);
        // Never split a UTF-8 sequence: back up to the start of the one cut.
        const std::size_t cut = end;
        while (end < text.size() && end > from && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        // Without this, from would not advance and the loop would never end.
        if (end == from) end = cut;  // not UTF-8 after all: cut where it fits
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = windowId();
        // copy() writes no terminator; the zeroed event supplies it, as a piece is at most kChunk
        // bytes long.
        text.copy(e.text.text, end - from, from);
        push(e);
        from = end;
    }
}

// The inverse of fromNormalised(): on a 1280x720 drawable, (320, 540) is sent as (0.25, 0.25). A
// drawable without width or height sends 0 for that axis.
void Window::pushFinger(FingerPhase phase, std::int64_t finger, glm::vec2 at) const {
    const glm::vec2 d(drawableSize());
    SDL_Event e{};
    e.type = phase == FingerPhase::Down ? SDL_FINGERDOWN : phase == FingerPhase::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
    // poll() hands this id on as touchDevice, beside the finger id.
    e.tfinger.touchId = kPushedTouchDevice;
    e.tfinger.fingerId = finger;
    e.tfinger.x = d.x > 0.0f ? at.x / d.x : 0.0f;
    e.tfinger.y = d.y > 0.0f ? 1.0f - at.y / d.y : 0.0f;
    e.tfinger.pressure = phase == FingerPhase::Up ? 0.0f : 1.0f;
    e.tfinger.windowID = windowId();
    push(e);
}

// Only the did signals are pushed, so each call gives a single Background or Foreground event in
// poll().
void Window::pushAppSignal(AppSignal signal) const {
    SDL_Event e{};
    switch (signal) {
        case AppSignal::DidEnterBackground: e.type = SDL_APP_DIDENTERBACKGROUND; break;
        case AppSignal::DidEnterForeground: e.type = SDL_APP_DIDENTERFOREGROUND; break;
        case AppSignal::LowMemory: e.type = SDL_APP_LOWMEMORY; break;
    }
    push(e);
}

void Window::swap() { SDL_GL_SwapWindow(handles_->window); }

void Window::setMouseCaptured(bool captured) {
    // Repeated calls with the same state never reach SDL. The stored flag also tells the
    // destructor whether there is a capture to release.
    if (captured == captured_) return;
    captured_ = captured;
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

}  // namespace engine
