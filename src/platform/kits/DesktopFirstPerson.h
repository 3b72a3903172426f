#pragma once
// DesktopFirstPerson: the desktop's mouse and keyboard, fed into the same
// state the touch controls write (KitInput.h), so one body, one view and one
// weapon path serve both.
//
// Lives on the full-screen look area under the rest of the level's HUD: a
// mouse press there (not on a HUD control; a finger only looks) holds fire through onFireHeld (bound in
// the scene to the input bridge) until it is let go, and asks for the cursor
// to be captured; a press on a panel never reaches it. A press and release
// in one frame still fires once. The mouse's motion reaches the view through
// the look area's KitTouchLook. Every frame (update), at a time scale above 0:
//   W A S D   the movement stick's vector (only while a key is held, or on
//             the frame the last one is let go, so the on-screen stick keeps
//             working); not while the scene's stick is hidden (a mission
//             that takes the stick away takes the keys' walking too)
//   1-4       select that weapon slot when it holds a weapon
//   G, H      throw a grenade, use a health kit: a click of the HUD's
//             grenade and health buttons when the scene set them, so what
//             is bound to those buttons hears the keys too; else their calls
//   keyPresses  each key clicks its HUD control (reload, jump, run...), so a
//             key does exactly what the finger on that control does, and
//             nothing while the control is hidden or disabled
// Escape releases the cursor and presses the pause button (its own path);
// the cursor is also released, and fire let go, when the play HUD goes away.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

#include "platform/input/KeyCode.h"

#include <functional>
#include <vector>

namespace engine {

class Button;
class KitPlayer;
class KitWeaponBehavior;
class KitWeaponManager;

class DesktopFirstPerson : public Copyable<DesktopFirstPerson> {
public:
    Ref<KitWeaponManager> weapons{"weapons"};
    Ref<KitWeaponBehavior> grenade{"grenade"};
    Ref<KitPlayer> player{"player"};
    Ref<Button> pauseButton{"pauseButton"};
    Ref<Button> grenadeButton;  // optional
    Ref<Button> healthButton;   // optional
    Ref<SceneNode> stick;       // optional: the on-screen stick the keys push
    struct KeyPress {
        KeyCode key = KeyCode::None;
        Ref<Button> control;
    };
    std::vector<KeyPress> keyPresses;
    std::function<void(bool held)> onFireHeld;

    void update() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override;

private:
    void holdFire(bool held);
    void releaseCursor();

    bool firing_ = false;
    bool releasePending_ = false;
    bool steering_ = false;  // the keys moved the stick's vector last frame
};

}  // namespace engine
