#pragma once
// LookTuning: the player's say in how the view turns, on the player's node
// beside its KitFirstPersonController. Every frame, before the controller
// turns the view, it sets the controller's lookGain from the stored settings
// (read each frame, so a change in the settings panel counts at once):
//   look sensitivity, times the aim sensitivity while the gun is along its
//   sights, the pitch negated when inverted, and, with aim assistance on,
//   times kAssistSlowdown while aimed at a living target: within
//   kAssistConeDegrees of the crosshair, nearer than kAssistRange, and in
//   sight of the eyes.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
class KitFirstPersonController;
class KitWeaponManager;
}

class LookTuning : public engine::Component {
public:
    static constexpr float kAssistSlowdown = 0.5f;
    static constexpr float kAssistConeDegrees = 4.0f;
    static constexpr float kAssistRange = 80.0f;  // metres
    static constexpr float kChestLift = 1.2f;      // metres above a target's feet

    engine::Ref<engine::SceneNode> eyes{"eyes"};
    std::string targetTag;  // the enemies' tag; empty: nothing to assist on
    // Off for the playtest bot: it aims by computed angles, and a gain that
    // changes as the crosshair crosses a target only upsets its aim.
    bool assistAllowed = true;

    void start() override;
    void update() override;

    // The view is on a target, as aim assistance judges it.
    bool onTarget();

private:
    engine::Ref<engine::KitFirstPersonController> controller_;
    engine::Ref<engine::KitWeaponManager> weapons_;
};
