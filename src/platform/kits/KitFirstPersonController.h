#pragma once
// KitFirstPersonController: the player's body, moved by the shared input
// state (KitInput.h) and nothing else, so the touch controls and the desktop
// keyboard and mouse drive it the same way.
//
// Every frame at a time scale above 0 while the player lives:
//   look  touchPanelLook × degreesPerPixel() turns the body (yaw) and the
//         eyes (pitch, within ±maxPitch); lookGain is the game's say in it
//         (the player's sensitivities, an inverted pitch, aim assistance),
//         set before this update each frame
//   move  joystickInputVector (x right, y ahead) × the speed of the gait
//         (walk, run or crouch) moves the body's CharacterController on the
//         plane, with gravity from the first push of the stick (or jump) on,
//         so the body stays where the level put it until then; Jump() leaves
//         the ground when standing on it.
// ToggleRun and ToggleCrouch are the HUD's run and crouch buttons.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

#include <glm/vec2.hpp>

namespace engine {

class CharacterController;
class KitPlayer;

class KitFirstPersonController : public Copyable<KitFirstPersonController> {
public:
    float walkSpeed = 4.5f;            // metres per second
    float runSpeed = 7.0f;
    float crouchSpeed = 2.0f;
    float jumpSpeed = 5.0f;            // metres per second upwards
    float gravity = 9.81f;             // metres per second squared
    float lookDegreesPerPixel = 0.15f;
    float maxPitch = 80.0f;            // degrees above or below level
    glm::vec2 lookGain{1.0f, 1.0f};    // per axis; a negative y inverts the pitch

    Ref<SceneNode> eyes{"eyes"};
    Ref<CharacterController> body{"body"};

    bool running() const { return running_; }
    bool crouching() const { return crouching_; }
    float pitch() const { return pitch_; }
    // Degrees the view turns for a pixel dragged, per axis, as of now.
    glm::vec2 degreesPerPixel() const { return lookGain * lookDegreesPerPixel; }

    // Turns the view by these many degrees (yaw to the right, pitch up).
    void turnView(float yawDegrees, float pitchDegrees);
    void Jump();  // also the first move: gravity takes over
    void ToggleRun() { running_ = !running_; }
    void ToggleCrouch() { crouching_ = !crouching_; }

    void start() override;
    void update() override;

private:
    Ref<KitPlayer> player_;
    bool running_ = false;
    bool crouching_ = false;
    bool grounded_ = false;
    bool moved_ = false;
    float pitch_ = 0.0f;      // degrees
    float fallSpeed_ = 0.0f;  // metres per second, downward
};

}  // namespace engine
