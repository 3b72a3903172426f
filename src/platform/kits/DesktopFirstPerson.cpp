/*
 * Translates mouse and keyboard input into fire state, HUD button clicks and the shared joystick
 * vector. Pointer events arrive between updates and change only the fire flags and the cursor
 * lock; update then applies a pending release, reads the keys and writes the steering. Fire
 * changes all pass through holdFire, so the bound callback hears transitions only.
 */
#include "platform/kits/DesktopFirstPerson.h"

#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/kits/KitInput.h"
#include "platform/kits/KitPlayer.h"
#include "platform/kits/KitWeaponBehavior.h"
#include "platform/kits/KitWeaponManager.h"
#include "platform/ui/Button.h"

#include <glm/geometric.hpp>

#include <array>

namespace engine {

namespace {
constexpr std::array<KeyCode, 4> kSlotKeys = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};
}  // namespace

void DesktopFirstPerson::holdFire(bool held) {
    if (firing_ == held) return;
    firing_ = held;
    if (onFireHeld) onFireHeld(held);
}

void DesktopFirstPerson::onPointerDown(const PointerEvent& e) {
    // A finger on the look area turns the view only, as on a phone: its Fire is a button.
    if (e.pointerId != 0 || e.finger) return;
    holdFire(true);
    // A second press before update cancels the earlier click's release; otherwise fire would stop
    // with the button still down.
    releasePending_ = false;
    world().device().setCursorLocked(true);
}

void DesktopFirstPerson::onPointerUp(const PointerEvent& e) {
    // Let go in update, after the bridge's frame: a click within one frame still shoots.
    if (e.pointerId == 0 && !e.finger) releasePending_ = true;
}

void DesktopFirstPerson::onDisable() {
    holdFire(false);
    releasePending_ = false;
    // The vector is shared state, so it is cleared only if the keys were the last to push it here.
    if (steering_) KitInputSettings::joystickInputVector = glm::vec2(0.0f);
    steering_ = false;
    releaseCursor();
}

void DesktopFirstPerson::releaseCursor() { world().device().setCursorLocked(false); }

void DesktopFirstPerson::update() {
    const Input& in = world().input();
    if (in.keyDown(KeyCode::Escape)) {
        releaseCursor();
        pauseButton->click();
    }
    if (!pauseButton->canBeClicked()) {
        // The play HUD is gone (paused, over, complete): hands off.
        holdFire(false);
        // Dropped with the hold, so a stale release can't end a press made after play resumes.
        releasePending_ = false;
        releaseCursor();
        return;
    }
    // Handled before the return below, so letting go while time stands still or the player is dead
    // still ends fire.
    if (releasePending_) {
        releasePending_ = false;
        holdFire(false);
    }
    if (world().timeScale() <= 0.0 || player->isDead()) return;

    for (std::size_t i = 0; i < kSlotKeys.size(); ++i)
        if (in.keyDown(kSlotKeys[i])) weapons->SelectSlot(static_cast<int>(i));
    if (in.keyDown(KeyCode::G)) {
        if (grenadeButton) grenadeButton->click();
        else grenade->throwGrenade();
    }
    if (in.keyDown(KeyCode::H)) {
        if (healthButton) healthButton->click();
        else player->useHealthKit();
    }
    for (const KeyPress& press : keyPresses)
        if (press.control && in.keyDown(press.key)) press.control->click();

    const float ahead = (in.keyHeld(KeyCode::W) ? 1.0f : 0.0f) - (in.keyHeld(KeyCode::S) ? 1.0f : 0.0f);
    const float aside = (in.keyHeld(KeyCode::D) ? 1.0f : 0.0f) - (in.keyHeld(KeyCode::A) ? 1.0f : 0.0f);
    glm::vec2 push{aside, ahead};
    if (stick && !stick->activeInHierarchy()) push = glm::vec2(0.0f);
    if (push != glm::vec2(0.0f)) {
        // Keeps diagonals no faster than straight lines: W with D gives (1, 1), scaled to about
        // (0.71, 0.71). Opposite keys cancel to zero and never get here, where normalizing would
        // divide by zero.
        KitInputSettings::joystickInputVector = glm::normalize(push);
        steering_ = true;
    } else if (steering_) {
        // Zero is written once, when the push ends; writing it every frame would wipe out the
        // on-screen stick's input.
        KitInputSettings::joystickInputVector = glm::vec2(0.0f);
        steering_ = false;
    }
}

}  // namespace engine
