#pragma once
// DesktopFirstPerson: mouse and keyboard play of a level on the desktop, until
// the on-screen controls drive the same kit calls.
//
// Lives on a full-screen UiRect drawn below the rest of the level's HUD: a
// press there (not on a HUD button) fires the selected weapon while held and
// asks for the cursor to be captured; a press on a panel never reaches it.
// Every frame (update), at a time scale above 0:
//   W A S D   walk the body through the physics (CharacterController), with gravity
//   look      the input's view motion turns the body (yaw) and the eyes (pitch)
//   1-4       select that weapon when the player has it
//   G, H      throw a grenade, use a health kit (the HUD buttons' calls)
// Escape releases the cursor and presses the pause button (its own path);
// the cursor is also released when the play HUD goes away.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

#include <vector>

namespace engine {

class Button;
class CharacterController;
class KitPlayer;
class KitWeaponBehavior;

class DesktopFirstPerson : public Copyable<DesktopFirstPerson> {
public:
    static constexpr float kWalkSpeed = 4.5f;         // metres per scaled second
    static constexpr float kGravity = 9.81f;          // metres per second squared
    static constexpr float kDegreesPerPixel = 0.15f;  // view turn per reference pixel of motion
    static constexpr float kMaxPitch = 80.0f;         // degrees above or below level

    Ref<CharacterController> body{"body"};
    Ref<SceneNode> eyes{"eyes"};
    std::vector<Ref<KitWeaponBehavior>> weapons;  // keys 1 to 4, in order
    Ref<KitWeaponBehavior> grenade{"grenade"};
    Ref<KitPlayer> player{"player"};
    Ref<Button> pauseButton{"pauseButton"};

    int selectedWeapon() const { return selected_; }  // index into weapons

    void update() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override;

private:
    void turn(glm::vec2 motion);
    void walk(float seconds);
    void releaseCursor();

    int selected_ = 0;
    bool firing_ = false;
    bool tapped_ = false;
    float pitch_ = 0.0f;       // degrees
    float fallSpeed_ = 0.0f;   // metres per second, downward
};

}  // namespace engine
