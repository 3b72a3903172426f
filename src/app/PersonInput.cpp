/*
 * Routes mouse, finger and key events to an ad card or into the engine's input queue, and tells
 * the recorder, when there is one, what was taken. The owner of a press is settled at its down and
 * kept in cardPress_ or in the finger's entry until it ends, so a card that appears or closes
 * meanwhile does not split a press between two receivers. Mouse and fingers draw on one set of
 * pointer ids, with the mouse always on 0.
 */
#include "app/PersonInput.h"

#include "app/Recorder.h"
#include "platform/ads/OfflineAdScreens.h"
#include "platform/runtime/Engine.h"

#include <algorithm>

using namespace engine;

namespace app {

namespace {
constexpr glm::vec2 kOffEveryCard{-1.0f, -1.0f};  // a card's press let go here clicks nothing
}  // namespace

PersonInput::PersonInput(Engine& engine, OfflineAdScreens* cards, glm::vec2 referenceScreen)
    : engine_(engine), cards_(cards), centre_(referenceScreen * 0.5f) {}

bool PersonInput::captured() const { return engine_.device().cursorLocked(); }

void PersonInput::mouseButton(MouseButton button, bool down, glm::vec2 at) {
    if (button == MouseButton::Right) rightHeld_ = down;
    if (button != MouseButton::Left || down == leftHeld_) return;  // a release without its press means nothing
    // leftHeld_ stays false here, so the release of this ignored press is dropped by the check
    // above.
    if (down && !fingers_.empty()) return;  // the fingers have the screen
    leftHeld_ = down;
    if (captured()) at = centre_;
    mouseAt_ = at;
    if (down) {
        // The card is asked first, and only a press it does not take goes on to the game.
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
    // Moves reach the game only during a press that it owns. While the cursor is captured the
    // pointer stays at the centre, and motion only turns the view.
    if (leftHeld_ && !cardPress_ && !captured()) {
        mouseAt_ = at;
        toGame(PointerPhase::Move, at);
    }
}

// Finds the lowest id not in use: with fingers 0, 1 and 2 down, lifting 1 means that the next
// finger gets 1 again.
int PersonInput::freePointerId() const {
    int id = 0;
    const auto taken = [&](int candidate) {
        if (leftHeld_ && !cardPress_ && candidate == 0) return true;
        // Every finger down keeps its number, the card's too: a recording names fingers by it.
        for (const auto& [name, held] : fingers_)
            if (held.pointerId == candidate) return true;
        return false;
    };
    while (taken(id)) ++id;
    return id;
}

void PersonInput::finger(PointerPhase phase, FingerName name, glm::vec2 at) {
    auto it = fingers_.find(name);
    if (phase == PointerPhase::Down) {
        if (it != fingers_.end()) return;
        // The id is picked before the finger joins the map; otherwise its own entry would count as
        // taken.
        HeldFinger held{freePointerId(), at};
        const bool cardTakes = cards_ && cards_->cardShown();
        // A card follows one press at a time, whether it came from the mouse or from a finger.
        const bool cardBusy = cardPress_ || std::any_of(fingers_.begin(), fingers_.end(), [](const auto& f) {
                                  return f.second.owner == HeldFinger::Owner::Card;
                              });
        if (cardTakes) {
            held.owner = cardBusy ? HeldFinger::Owner::Nobody : HeldFinger::Owner::Card;
            if (!cardBusy) cards_->press(at);
            // A swallowed finger is stored as well, so that its later moves and its lift are
            // recognised and go nowhere.
            fingers_.emplace(name, held);
            if (recorder_ && !cardBusy) recorder_->finger(phase, held.pointerId, at);
            return;
        }
        fingers_.emplace(name, held);
        toGame(PointerPhase::Down, at, held.pointerId, true);
        return;
    }
    if (it == fingers_.end()) return;
    HeldFinger& held = it->second;
    held.at = at;
    switch (held.owner) {
        case HeldFinger::Owner::Game:
            toGame(phase, at, held.pointerId, true);
            break;
        case HeldFinger::Owner::Card:
            if (phase == PointerPhase::Up) cards_->release(at);
            if (recorder_) recorder_->finger(phase, held.pointerId, at);
            break;
        case HeldFinger::Owner::Nobody:
            break;
    }
    // Erased last, because `held` refers into this map entry.
    if (phase == PointerPhase::Up || phase == PointerPhase::Cancel) fingers_.erase(it);
}

// Clearing the held state makes late releases harmless: finger() finds no entry and mouseButton()
// sees no held button, so both return early. The cancels are queued directly rather than through
// toGame, so the recorder does not hear them.
void PersonInput::cancelAll() {
    for (const auto& [name, held] : fingers_) {
        if (held.owner == HeldFinger::Owner::Game)
            engine_.input().queuePointer(PointerPhase::Cancel, held.at, held.pointerId, true);
        if (held.owner == HeldFinger::Owner::Card) cards_->release(kOffEveryCard);
    }
    fingers_.clear();
    if (leftHeld_) {
        if (cardPress_) {
            cards_->release(kOffEveryCard);
        } else {
            engine_.input().queuePointer(PointerPhase::Cancel, mouseAt_, 0);
        }
    }
    leftHeld_ = false;
    rightHeld_ = false;
    cardPress_ = false;
}

void PersonInput::key(KeyCode k, bool down, bool repeat) {
    if (repeat) {
        // A repeat edits the focused field but queues no key, so the game sees one Backspace down
        // however long it is held.
        if (down && k == KeyCode::Backspace) recordText(focus_.backspace());  // holding it deletes on
        return;
    }
    if (k == KeyCode::None) return;
    if (recorder_) recorder_->key(k, down);
    if (k == KeyCode::Escape) {
        // When a card takes the Escape, the flag makes the matching release stop here too; without
        // it the game would get a key up with no key down before it.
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

void PersonInput::toGame(PointerPhase phase, glm::vec2 at, int pointerId, bool isFinger) {
    // Every press bound for the game passes here, scripted touches included, so text focus follows
    // them all, while presses on a card leave it alone.
    if (phase == PointerPhase::Down) focus_.pressed(engine_, at);
    engine_.input().queuePointer(phase, at, pointerId, isFinger);
    if (!isFinger) {
        recordPointer(phase, at);
    } else if (recorder_) {
        recorder_->finger(phase, pointerId, at);
    }
}

void PersonInput::recordPointer(PointerPhase phase, glm::vec2 at) {
    if (recorder_) recorder_->pointer(phase, at);
}

void PersonInput::recordText(const InputField* field) {
    // Records the field's whole text after the edit, not the single keystroke; a null field
    // records nothing.
    if (field && recorder_) recorder_->typed(field->node().path(), field->text());
}

}  // namespace app
