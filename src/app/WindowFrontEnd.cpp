/*
 * Runs the game in a window: each frame takes the waiting window events, hands them to person_ and
 * life_, ticks the engine, draws and swaps. The scripted mouse, keys, text, fingers and app events
 * are pushed to the window and pumped at once, so they pass through handle like a person's.
 * followWindow keeps screen_ in step with the window's size and has to run before points are
 * converted between window and reference pixels.
 */
#include "app/WindowFrontEnd.h"

#include "app/Recorder.h"
#include "platform/ads/OfflineAdScreens.h"
#include "platform/runtime/Engine.h"

#include <fmt/format.h>

#include <thread>

using namespace engine;

namespace app {

// person_ reads screen_ while it is being built, so screen_ must be declared before it in the
// class.
WindowFrontEnd::WindowFrontEnd(Engine& engine, OfflineAdScreens& cards, double frameTime)
    : engine_(engine), frameTime_(frameTime), person_(engine, &cards, screen_.reference) {}

WindowFrontEnd::~WindowFrontEnd() {
    renderer_.reset();  // its GL objects go while the context still exists
}

// Gives null when the window or the renderer cannot be made. The window comes first because the
// renderer's GL objects need its context. The result of opening the sound device is not tested, so
// the run goes on either way.
std::unique_ptr<WindowFrontEnd> WindowFrontEnd::open(Engine& engine, OfflineAdScreens& cards, glm::ivec2 size,
                                                     GlApi api, double frameTime, bool sound) {
    std::unique_ptr<WindowFrontEnd> front(new WindowFrontEnd(engine, cards, frameTime));
    front->window_ = Window::open("Strike Force", size, engine.log(), api);
    if (!front->window_) return nullptr;
    front->renderer_ = render::makeGlRenderer(engine.world());
    if (!front->renderer_) return nullptr;
    // Needs window_, and gives the world its screen shape before a first scene is built.
    front->followWindow();
    if (sound) {
        front->audio_ = openSoundDevice(engine.log(), engine.mixer());
    }
    front->nextFrame_ = std::chrono::steady_clock::now();
    return front;
}

void WindowFrontEnd::setDeviceInsets(const SafeArea& windowPixels) {
    // Kept in window pixels, because the scale to reference pixels changes with the window;
    // followWindow converts them anew each time.
    insets_ = windowPixels;
    followWindow();
}

void WindowFrontEnd::followWindow() {
    screen_ = ScreenSpace::following(glm::vec2(window_->drawableSize()));
    // scale is window pixels per reference pixel: at a scale of 2, an inset of 60 window pixels
    // becomes 30 reference pixels.
    const float perPixel = 1.0f / screen_.scale();
    const SafeArea insets{insets_.left * perPixel, insets_.top * perPixel, insets_.right * perPixel,
                          insets_.bottom * perPixel};
    engine_.world().setScreenShape({screen_.reference, insets});
    person_.setReferenceScreen(screen_.reference);
}

// Has to come before loadFirstScene, the one place here where the recording is begun. A null
// recorder means nothing is recorded.
void WindowFrontEnd::setRecorder(Recorder* recorder, std::uint64_t seed) {
    recorder_ = recorder;
    seed_ = seed;
    person_.setRecorder(recorder);
    life_.setRecorder(recorder);
}

void WindowFrontEnd::setPaced(bool paced) {
    // Only the change from off to on restarts the schedule; a repeated on leaves the next frame's
    // time as it was.
    if (paced && !paced_) nextFrame_ = std::chrono::steady_clock::now();
    paced_ = paced;
}

void WindowFrontEnd::loadFirstScene(const std::string& name) {
    // Begun before the scene loads, so the recorder has the seed, frame time and scene name ahead
    // of anything the scene does.
    if (recorder_) recorder_->begin(engine_, seed_, frameTime_, name);
    engine_.world().loadSceneNow(name);
}

void WindowFrontEnd::handle(const WindowEvent& e) {
    const glm::vec2 at = screen_.toReference(e.position);
    switch (e.kind) {
        case WindowEvent::Kind::Quit:
            closeRequested_ = true;
            break;
        case WindowEvent::Kind::FocusLost:
            life_.focusLost();
            break;
        case WindowEvent::Kind::FocusGained:
            life_.focusGained();
            break;
        case WindowEvent::Kind::Background:
            life_.handle(AppEvent::Background, renderer_.get());
            break;
        case WindowEvent::Kind::Foreground:
            life_.handle(AppEvent::Foreground, renderer_.get());
            break;
        case WindowEvent::Kind::LowMemory:
            life_.handle(AppEvent::LowMemory, renderer_.get());
            break;
        case WindowEvent::Kind::FingerDown:
        case WindowEvent::Kind::FingerMove:
        case WindowEvent::Kind::FingerUp: {
            const PointerPhase phase = e.kind == WindowEvent::Kind::FingerDown ? PointerPhase::Down
                                       : e.kind == WindowEvent::Kind::FingerUp ? PointerPhase::Up
                                                                               : PointerPhase::Move;
            person_.finger(phase, {e.touchDevice, e.finger}, at);
            break;
        }
        case WindowEvent::Kind::Resized:
            break;  // the next draw reads the new size
        case WindowEvent::Kind::MouseDown:
        case WindowEvent::Kind::MouseUp:
            person_.mouseButton(e.button, e.kind == WindowEvent::Kind::MouseDown, at);
            break;
        case WindowEvent::Kind::MouseMove:
            // Motion is a difference between points, so it is only scaled, while the position goes
            // through the full conversion.
            person_.mouseMotion(at, e.motion / screen_.scale());
            break;
        case WindowEvent::Kind::KeyDown:
        case WindowEvent::Kind::KeyUp:
            person_.key(e.key, e.kind == WindowEvent::Kind::KeyDown, e.repeat);
            break;
        case WindowEvent::Kind::Text:
            person_.text(e.text);
            break;
    }
}

// Handles everything that is waiting, so a call made for one scripted event also delivers what the
// person did meanwhile.
void WindowFrontEnd::pump() {
    events_.clear();
    window_->poll(events_);
    for (const auto& e : events_) handle(e);
}

void WindowFrontEnd::mouseButton(MouseButton button, bool down, glm::vec2 at) {
    // The point is converted with the current size, and handle converts it back with the same
    // screen_.
    followWindow();
    window_->pushMouseButton(button, down, screen_.toWindow(at));
    pump();
}

void WindowFrontEnd::mouseMotion(glm::vec2 at, glm::vec2 delta) {
    // SDL's motion is whole window pixels: what is left over goes with the next.
    followWindow();
    // At a scale of 1.4, three motions of 1 want 1.4, 1.8 and 1.2 pixels with the remainder added
    // in; 1, 2 and 1 are sent, and 0.2 is left over. Without the remainder each would send 1, and
    // slow motion would fall short.
    const glm::vec2 wanted = delta * screen_.scale() + motionLeft_;
    const glm::vec2 whole = glm::round(wanted);
    motionLeft_ = wanted - whole;
    window_->pushMouseMotion(screen_.toWindow(at), glm::ivec2(whole));
    pump();
}

void WindowFrontEnd::finger(PointerPhase phase, int finger, glm::vec2 at) {
    followWindow();
    const Window::FingerPhase sdlPhase = phase == PointerPhase::Down ? Window::FingerPhase::Down
                                         : phase == PointerPhase::Move ? Window::FingerPhase::Move
                                                                       : Window::FingerPhase::Up;
    window_->pushFinger(sdlPhase, finger, screen_.toWindow(at));
    pump();
}

void WindowFrontEnd::appEvent(AppEvent event) {
    switch (event) {
        case AppEvent::Background: window_->pushAppSignal(Window::AppSignal::DidEnterBackground); break;
        case AppEvent::Foreground: window_->pushAppSignal(Window::AppSignal::DidEnterForeground); break;
        case AppEvent::LowMemory: window_->pushAppSignal(Window::AppSignal::LowMemory); break;
    }
    pump();
}

void WindowFrontEnd::key(KeyCode k, bool down) {
    window_->pushKey(k, down);
    pump();
}

void WindowFrontEnd::text(const std::string& characters) {
    window_->pushText(characters);
    pump();
}

void WindowFrontEnd::draw() {
    followWindow();
    renderer_->draw(engine_.world(), engine_.ui(), screen_);
}

void WindowFrontEnd::frame() {
    // Before the tick, so that input which has arrived by now counts in this frame.
    pump();

    if (recorder_) recorder_->frameStarting();
    // The game advances by the fixed frame time whether paced or not; pacing only adds the sleep
    // below.
    engine_.tick(frameTime_);
    if (recorder_) recorder_->frameDone();

    // After the tick, so a cursor lock the game changed in it takes effect in the same frame.
    window_->setMouseCaptured(engine_.device().cursorLocked());
    draw();
    window_->swap();

    if (paced_) {
        // Sleep to the next frame's start; after a hitch start again from now.
        const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(frameTime_));
        nextFrame_ += step;
        const auto now = std::chrono::steady_clock::now();
        // The target moves by whole steps, so small delays do not add up. With a step of 20 ms and
        // a last target of 100, work done at 115 sleeps until 120; work done at 170 does not
        // sleep, and the next target is 190.
        if (nextFrame_ < now) nextFrame_ = now;
        std::this_thread::sleep_until(nextFrame_);
    }
}

std::optional<std::string> WindowFrontEnd::screenshot(const std::string& file) {
    // Drawn again and read back before any swap: the back buffer is undefined after one.
    draw();
    shot_ = renderer_->lastFrame();
    std::string error;
    // shot_ is already set here, so a failed save still leaves the picture for lastScreenshot.
    if (!render::savePng(*shot_, file, &error)) return fmt::format("cannot save {}: {}", file, error);
    return std::nullopt;
}

// The pointer is to shot_ itself, so the next screenshot changes what it shows.
const render::Screenshot* WindowFrontEnd::lastScreenshot() const { return shot_ ? &*shot_ : nullptr; }

}  // namespace app
