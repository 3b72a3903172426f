#include "app/WindowFrontEnd.h"

#include "app/Recorder.h"
#include "platform/ads/OfflineAdScreens.h"
#include "platform/runtime/Engine.h"

#include <fmt/format.h>

#include <thread>

using namespace engine;

namespace app {

WindowFrontEnd::WindowFrontEnd(Engine& engine, double frameTime) : engine_(engine), frameTime_(frameTime) {}

WindowFrontEnd::~WindowFrontEnd() {
    renderer_.reset();  // its GL objects go while the context still exists
    engine_.world().setAudio(nullptr);  // the world outlives the sound device
}

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::open(Engine& engine, glm::ivec2 size, double frameTime,
                                                     bool sound) {
    std::unique_ptr<WindowFrontEnd> front(new WindowFrontEnd(engine, frameTime));
    front->window_ = Window::open("Strike Force", size, engine.log());
    if (!front->window_) return nullptr;
    front->renderer_ = render::makeGlRenderer(engine.world());
    if (!front->renderer_) return nullptr;
    front->screen_.window = glm::vec2(front->window_->drawableSize());
    front->adScreens_ = &OfflineAdScreens::build(engine.world(), engine.ads(), front->screen_.reference);
    front->adScreens_->onVideoEnded = [f = front.get()](bool completed) {
        if (f->recorder_) f->recorder_->videoEnded(completed);
    };
    if (sound) {
        front->audio_ = openMixerOutput(engine.log());
        engine.world().setAudio(front->audio_.get());
    }
    front->nextFrame_ = std::chrono::steady_clock::now();
    return front;
}

void WindowFrontEnd::setRecorder(Recorder* recorder, std::uint64_t seed) {
    recorder_ = recorder;
    seed_ = seed;
}

void WindowFrontEnd::loadFirstScene(const std::string& name) {
    if (recorder_) recorder_->begin(engine_, seed_, name);
    engine_.world().loadSceneNow(name);
}

void WindowFrontEnd::handle(const WindowEvent& e) {
    const bool captured = window_->mouseCaptured();
    const glm::vec2 at = captured ? screen_.reference * 0.5f : screen_.toReference(e.position);
    switch (e.kind) {
        case WindowEvent::Kind::Quit:
            closeRequested_ = true;
            break;
        case WindowEvent::Kind::FocusLost:
            engine_.flushStore();
            break;
        case WindowEvent::Kind::Resized:
            break;  // the next draw reads the new size
        case WindowEvent::Kind::MouseDown:
            if (e.button == MouseButton::Right) rightHeld_ = true;
            if (e.button == MouseButton::Left) pointer(PointerPhase::Down, at, false);
            break;
        case WindowEvent::Kind::MouseUp:
            if (e.button == MouseButton::Right) rightHeld_ = false;
            if (e.button == MouseButton::Left && leftHeld_) pointer(PointerPhase::Up, at, false);
            break;
        case WindowEvent::Kind::MouseMove:
            if (rightHeld_ || captured) look(e.motion / screen_.scale());
            if (leftHeld_ && !captured) pointer(PointerPhase::Move, at, false);
            break;
        case WindowEvent::Kind::KeyDown:
            if (e.repeat && e.key == KeyCode::Backspace) recordText(focus_.backspace());  // holding it deletes on
            if (!e.repeat && e.key != KeyCode::None) key(e.key, true);
            break;
        case WindowEvent::Kind::KeyUp:
            if (e.key != KeyCode::None) key(e.key, false);
            break;
        case WindowEvent::Kind::Text:
            text(e.text);
            break;
    }
}

void WindowFrontEnd::pointer(PointerPhase phase, glm::vec2 at, bool overAdCards) {
    if (!overAdCards) {
        if (phase == PointerPhase::Down && adScreens_->press(at)) {
            cardPress_ = true;
            return;
        }
        if (cardPress_) {
            if (phase == PointerPhase::Up) {
                adScreens_->release(at);
                cardPress_ = false;
            }
            return;
        }
    }
    if (phase == PointerPhase::Down) {
        focus_.pressed(engine_, at);
        leftHeld_ = true;
    }
    if (phase == PointerPhase::Up) leftHeld_ = false;
    engine_.input().queuePointer(phase, at);
    if (recorder_) recorder_->pointer(phase, at);
}

void WindowFrontEnd::key(KeyCode k, bool down) {
    if (down && k == KeyCode::Backspace) recordText(focus_.backspace());
    if (down) {
        engine_.input().queueKeyDown(k);
    } else {
        engine_.input().queueKeyUp(k);
    }
    if (recorder_) recorder_->key(k, down);
}

void WindowFrontEnd::look(glm::vec2 delta) {
    engine_.input().queueLook(delta);
    if (recorder_) recorder_->look(delta);
}

void WindowFrontEnd::text(const std::string& characters) { recordText(focus_.type(characters)); }

void WindowFrontEnd::recordText(const InputField* field) {
    if (field && recorder_) recorder_->typed(field->node().path(), field->text());
}

void WindowFrontEnd::draw() {
    screen_.window = glm::vec2(window_->drawableSize());
    renderer_->draw(engine_.world(), engine_.ui(), screen_);
}

void WindowFrontEnd::frame() {
    events_.clear();
    window_->poll(events_);
    for (const auto& e : events_) handle(e);

    if (recorder_) recorder_->frameStarting();
    engine_.tick(frameTime_);
    if (recorder_) recorder_->frameDone();
    if (audio_) audio_->setPaused(engine_.world().audioPaused());

    window_->setMouseCaptured(engine_.device().cursorLocked());
    draw();
    window_->swap();

    if (paced_) {
        // Sleep to the next frame's start; after a hitch start again from now.
        const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(frameTime_));
        nextFrame_ += step;
        const auto now = std::chrono::steady_clock::now();
        if (nextFrame_ < now) nextFrame_ = now;
        std::this_thread::sleep_until(nextFrame_);
    }
}

std::optional<std::string> WindowFrontEnd::screenshot(const std::string& file) {
    // Drawn again and read back before any swap: the back buffer is undefined after one.
    draw();
    shot_ = renderer_->lastFrame();
    std::string error;
    if (!render::savePng(*shot_, file, &error)) return fmt::format("cannot save {}: {}", file, error);
    return std::nullopt;
}

const render::Screenshot* WindowFrontEnd::lastScreenshot() const { return shot_ ? &*shot_ : nullptr; }

}  // namespace app
