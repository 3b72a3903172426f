#pragma once
// KitFootsteps: the steps of a walking body (the player, an enemy), one
// after every stride actually walked on the ground (FootstepRules.h), with
// the sound of the surface under it. The player's are heard centred; an
// enemy's (`placed`) from where it walks, and only within earshot.
//
// Per frame: the horizontal distance the node moved. A jump farther than a
// body can walk in a frame (a respawn) is not a walk; off the ground (with
// a `body` set) no steps.

#include "platform/audio/AudioOutput.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kits/FootstepRules.h"

#include <glm/vec3.hpp>

namespace engine {

class CharacterController;

class KitFootsteps : public Copyable<KitFootsteps> {
public:
    static constexpr float kTeleport = 5.0f;    // metres in one frame: moved, not walked
    static constexpr float kGroundProbe = 3.0f;  // metres below the node searched for ground
    static constexpr float kPlayerVolume = 0.6f;

    bool placed = false;
    Ref<CharacterController> body{"body"};  // optional: steps only while it stands

    void start() override;
    void update() override;

    int steps() const { return steps_; }  // taken so far
    Surface lastSurface() const { return surface_; }

private:
    Surface surfaceUnder() const;

    StepCounter counter_;
    glm::vec3 last_{0.0f};
    int steps_ = 0;
    Surface surface_ = Surface::Concrete;
};

}  // namespace engine
