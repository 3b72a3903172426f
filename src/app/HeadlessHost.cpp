/*
 * Drives the engine without a window: each frame ticks it by a fixed step, or by measured time if
 * asked, and mouse and key calls go straight on to PersonInput.
 */
#include "app/ScriptHost.h"

#include "platform/runtime/Engine.h"
#include "platform/ui/ScreenSpace.h"

#include <thread>

namespace app {

HeadlessHost::HeadlessHost(engine::Engine& engine, double frameTime, engine::OfflineAdScreens* cards)
    : engine_(engine), frameTime_(frameTime), person_(engine, cards, engine::ScreenSpace{}.reference) {}

void HeadlessHost::loadFirstScene(const std::string& name) { engine_.world().loadSceneNow(name); }

void HeadlessHost::keepRealTime(bool measured) {
    realTime_ = true;
    measured_ = measured;
}

void HeadlessHost::frame() {
    using Clock = std::chrono::steady_clock;
    const auto now = Clock::now();
    double dt = frameTime_;
    // The first frame has no earlier one to measure from, so it takes the fixed step.
    if (measured_ && lastFrame_) dt = std::chrono::duration<double>(now - *lastFrame_).count();
    lastFrame_ = now;
    engine_.tick(dt);
    // The wait is counted from the frame's start, so the tick's own work is part of it: with a 16
    // ms frame, a 5 ms tick leaves about 11 ms to sleep.
    if (realTime_)
        std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(frameTime_)));
}

void HeadlessHost::mouseButton(engine::MouseButton button, bool down, glm::vec2 at) {
    person_.mouseButton(button, down, at);
}

void HeadlessHost::mouseMotion(glm::vec2 at, glm::vec2 delta) { person_.mouseMotion(at, delta); }

void HeadlessHost::key(engine::KeyCode key, bool down) { person_.key(key, down, false); }

std::optional<std::string> HeadlessHost::screenshot(const std::string&) {
    return std::string("screenshot needs a window: this run is headless (drop --headless, on a display)");
}

}  // namespace app
