#pragma once
// The input settings the kit's touch widgets, player controller, weapons and
// inventory share. The game's input component derives from this class and
// is where a scene sets them (key bindings, whether touch controls are in
// use); the static values live for the whole process.
//
// joystickInputVector: the movement stick, x right and y ahead, length 0..1;
//   written by KitJoystick while it is held (zero when let go) and by the
//   desktop keyboard; read by KitFirstPersonController every frame.
// touchPanelLook: this frame's view turn, x to the right and y up, in
//   reference pixels of drag; written every frame by KitTouchLook (drags on
//   the look area plus the desktop mouse); read by KitFirstPersonController.

#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"

#include <glm/vec2.hpp>

namespace engine {

class KitInputSettings : public Component {
public:
    bool _useMobileInput = false;
    static inline bool useMobileInput = false;

    KeyCode Crouch = KeyCode::None;
    KeyCode Run = KeyCode::None;
    KeyCode Jump = KeyCode::None;
    KeyCode LeanLeft = KeyCode::None;
    KeyCode LeanRight = KeyCode::None;
    KeyCode Fire = KeyCode::None;
    KeyCode Aim = KeyCode::None;
    KeyCode Use = KeyCode::None;
    KeyCode DropWeapon = KeyCode::None;
    KeyCode Reload = KeyCode::None;
    KeyCode FiremodeSingle = KeyCode::None;
    KeyCode FiremodeAuto = KeyCode::None;
    KeyCode Inventory = KeyCode::None;

    static inline glm::vec2 joystickInputVector{0.0f};
    static inline glm::vec2 touchPanelLook{0.0f};
};

}  // namespace engine
