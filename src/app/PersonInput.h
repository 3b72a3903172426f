#pragma once
// PersonInput: the mouse and keyboard of the person at the screen, as the game
// takes them. The window front end feeds it from SDL's event queue; a headless
// scenario feeds it the same events, so both play a press, a key or a look the
// same way. Positions are reference pixels (origin bottom-left).
//
// The left button is the primary pointer: a press on a shown ad card belongs
// to the card until its release (wherever that lands); any other press goes
// to the game, at the screen's centre while the game holds the cursor
// captured. The right button held, or the captured cursor, turns the view
// with the mouse's motion. Escape on a card closes it, as a phone's back
// button would (a video so closed is not watched to its end), and the game
// under the card does not see that Escape. Typed text goes to the input field
// last pressed.
//
// Fingers: each finger is a pointer of its own, from its down to its up.
// A finger takes the lowest pointer id free at its down, so the first finger
// is the primary pointer (0) and the mouse is the primary pointer only while
// no finger is down: a mouse press with a finger down means nothing. A finger
// that lands on a shown ad card is the card's until it lifts; others landing
// on a card while it holds a press are swallowed. cancelAll() ends every
// held press without a release (the app left the screen).

#include "app/TextFocus.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/window/WindowEvent.h"

#include <glm/vec2.hpp>

#include <compare>
#include <cstdint>
#include <map>
#include <string>

namespace engine {
class Engine;
class OfflineAdScreens;
}  // namespace engine

namespace app {

class Recorder;

class PersonInput {
public:
    // `cards` null: no ad cards on screen (the engine alone, in tests).
    PersonInput(engine::Engine& engine, engine::OfflineAdScreens* cards, glm::vec2 referenceScreen);

    // The reference screen changed shape (the window's): a captured pointer stays at its centre.
    void setReferenceScreen(glm::vec2 referenceScreen) { centre_ = referenceScreen * 0.5f; }

    // The recorder hears every input the game or a card takes; it outlives this.
    void setRecorder(Recorder* recorder) { recorder_ = recorder; }

    void mouseButton(engine::MouseButton button, bool down, glm::vec2 at);
    // `delta`: the relative motion, reference pixels, y up.
    void mouseMotion(glm::vec2 at, glm::vec2 delta);
    // `repeat`: a key held down and auto-repeating (only Backspace acts on it).
    void key(engine::KeyCode key, bool down, bool repeat);
    void text(const std::string& characters);
    // A scripted touch of a node: it reaches the game even under an ad card.
    void touch(engine::PointerPhase phase, glm::vec2 at);
    // A finger of a touch device (the pair names it), at reference pixels.
    // Down for a finger already down, and move or up for one not down, mean nothing.
    struct FingerName {
        std::int64_t touchDevice = 0;
        std::int64_t finger = 0;
        auto operator<=>(const FingerName&) const = default;
    };
    void finger(engine::PointerPhase phase, FingerName name, glm::vec2 at);
    void cancelAll();
    bool anyFingerDown() const { return !fingers_.empty(); }

private:
    bool captured() const;
    void toGame(engine::PointerPhase phase, glm::vec2 at, int pointerId = 0, bool isFinger = false);
    int freePointerId() const;
    void recordPointer(engine::PointerPhase phase, glm::vec2 at);
    void recordText(const engine::InputField* field);

    engine::Engine& engine_;
    engine::OfflineAdScreens* cards_;
    glm::vec2 centre_;
    Recorder* recorder_ = nullptr;
    bool leftHeld_ = false;
    bool rightHeld_ = false;
    bool cardPress_ = false;    // the press in progress went to an ad card
    bool escapeOnCard_ = false;  // the Escape held down closed a card: its release is the card's too
    struct HeldFinger {
        int pointerId = 0;
        glm::vec2 at{0.0f};
        enum class Owner { Game, Card, Nobody } owner = Owner::Game;
    };
    std::map<FingerName, HeldFinger> fingers_;
    glm::vec2 mouseAt_{0.0f};  // where the held left button last was
    TextFocus focus_;
};

}  // namespace app
