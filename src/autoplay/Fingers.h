#pragma once
// Fingers: the bot's hands on the level's touch screen. Everything the bot
// does goes through here, as presses of the on-screen controls at their
// reference-pixel centres and as view motion, queued for the next frame the
// way a front end queues a person's input. A control that is hidden or
// covered at its centre cannot be pressed, as for a person.
//
// Pointer ids: the stick and the fire button each keep a finger of their
// own while held; taps use a third. Pointer 0 (the desktop mouse) is left
// alone, so no press here is taken for a click on the scene.

#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace engine {
class UiSystem;
class World;
}  // namespace engine

namespace autoplay {

// The controls' nodes, under the level HUD's play panel.
inline constexpr std::string_view kStickPath = "HUD/GamePlayPanel/Controls/Movement";
inline constexpr std::string_view kFirePath = "HUD/GamePlayPanel/Controls/Fire";
inline constexpr std::string_view kAimPath = "HUD/GamePlayPanel/Controls/Zoom";
inline constexpr std::string_view kReloadPath = "HUD/GamePlayPanel/Controls/Reload";
inline constexpr std::string_view kRunPath = "HUD/GamePlayPanel/Controls/Run";
inline constexpr std::string_view kJumpPath = "HUD/GamePlayPanel/Controls/Jump";
inline constexpr std::string_view kGrenadePath = "HUD/GamePlayPanel/GrenadeButton";
inline constexpr std::string_view kHealthPath = "HUD/GamePlayPanel/HealthButton";

class Fingers {
public:
    static constexpr int kStickFinger = 1;
    static constexpr int kFireFinger = 2;
    static constexpr int kTapFinger = 3;

    Fingers(engine::World& world, const engine::UiSystem& ui) : world_(world), ui_(ui) {}

    // Pushes the stick this far (x right, y ahead, length up to 1) from its
    // centre; zero lifts the finger. False when the stick cannot be touched.
    bool steer(glm::vec2 push);
    // Keeps a finger on the fire button, or lifts it.
    void holdFire(bool held);
    // A press and release on the control's centre within one frame.
    bool tap(std::string_view path);
    // View motion, reference pixels (right and up positive).
    void look(glm::vec2 pixels);
    // Whether a press at the control's centre would land on it now.
    bool canTouch(std::string_view path) const;
    bool firing() const { return fireHeld_; }

private:
    engine::SceneNode* touchable(std::string_view path) const;

    engine::World& world_;
    const engine::UiSystem& ui_;
    bool stickHeld_ = false;
    glm::vec2 stickAt_{0.0f};
    bool fireHeld_ = false;
    glm::vec2 fireAt_{0.0f};
};

}  // namespace autoplay
