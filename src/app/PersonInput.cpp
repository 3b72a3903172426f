#include "app/PersonInput.h"

#include "app/Recorder.h"
#include "platform/ads/OfflineAdScreens.h"
#include "platform/runtime/Engine.h"

using namespace engine;

namespace app {

PersonInput::PersonInput(Engine& engine, OfflineAdScreens* cards, glm::vec2 referenceScreen)
    : engine_(engine), cards_(cards), centre_(referenceScreen * 0.5f) {}

bool PersonInput::captured() const { return engine_.device().cursorLocked(); }

void PersonInput::mouseButton(MouseButton button, bool down, glm::vec2 at) {
    if (button == MouseButton::Right) rightHeld_ = down;
    if (button != MouseButton::Left || down == leftHeld_) return;  // a release without its press means nothing
    leftHeld_ = down;
    if (captured()) at = centre_;
    if (down) {
        cardPress_ = cards_ && cards_->press(at);
        if (cardPress_) {
            recordPointer(PointerPhase::Down, at);
        } else {
            toGame(PointerPhase::Down, at);
        }
        return;
    }
    if (cardPress_) {
        cardPress_ = false;
        cards_->release(at);
        recordPointer(PointerPhase::Up, at);
        return;
    }
    toGame(PointerPhase::Up, at);
}

void PersonInput::mouseMotion(glm::vec2 at, glm::vec2 delta) {
    const bool turning = rightHeld_ || captured();
    if (turning && delta != glm::vec2(0.0f)) {
        engine_.input().queueLook(delta);
        if (recorder_) recorder_->look(delta);
    }
    if (leftHeld_ && !cardPress_ && !captured()) toGame(PointerPhase::Move, at);
}

void PersonInput::key(KeyCode k, bool down, bool repeat) {
    if (repeat) {
        if (down && k == KeyCode::Backspace) recordText(focus_.backspace());  // holding it deletes on
        return;
    }
    if (k == KeyCode::None) return;
    if (recorder_) recorder_->key(k, down);
    if (k == KeyCode::Escape) {
        if (down && cards_ && cards_->back()) {
            escapeOnCard_ = true;
            return;
        }
        if (!down && escapeOnCard_) {
            escapeOnCard_ = false;
            return;
        }
    }
    if (down && k == KeyCode::Backspace) recordText(focus_.backspace());
    if (down) {
        engine_.input().queueKeyDown(k);
    } else {
        engine_.input().queueKeyUp(k);
    }
}

void PersonInput::text(const std::string& characters) { recordText(focus_.type(characters)); }

void PersonInput::touch(PointerPhase phase, glm::vec2 at) { toGame(phase, at); }

void PersonInput::toGame(PointerPhase phase, glm::vec2 at) {
    if (phase == PointerPhase::Down) focus_.pressed(engine_, at);
    engine_.input().queuePointer(phase, at);
    recordPointer(phase, at);
}

void PersonInput::recordPointer(PointerPhase phase, glm::vec2 at) {
    if (recorder_) recorder_->pointer(phase, at);
}

void PersonInput::recordText(const InputField* field) {
    if (field && recorder_) recorder_->typed(field->node().path(), field->text());
}

}  // namespace app
