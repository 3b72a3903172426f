#include "app/ScriptHost.h"

#include "platform/runtime/Engine.h"

namespace app {

void HeadlessHost::loadFirstScene(const std::string& name) { engine_.world().loadSceneNow(name); }

void HeadlessHost::frame() { engine_.tick(frameTime_); }

void HeadlessHost::pointer(engine::PointerPhase phase, glm::vec2 reference, bool) {
    if (phase == engine::PointerPhase::Down) focus_.pressed(engine_, reference);
    engine_.input().queuePointer(phase, reference);
}

void HeadlessHost::key(engine::KeyCode key, bool down) {
    if (down && key == engine::KeyCode::Backspace) focus_.backspace();
    if (down) {
        engine_.input().queueKeyDown(key);
    } else {
        engine_.input().queueKeyUp(key);
    }
}

void HeadlessHost::look(glm::vec2 delta) { engine_.input().queueLook(delta); }

std::optional<std::string> HeadlessHost::screenshot(const std::string&) {
    return std::string("screenshot needs a window: this run is headless (drop --headless, on a display)");
}

}  // namespace app
