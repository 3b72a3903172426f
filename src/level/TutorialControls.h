#pragma once
// TutorialControls: level 1's controls performing the tutorial's steps, beside
// the steps' triggers. A control counts only while the panel asking for it is
// shown, so a player who walks and looks about at once learns one thing at a
// time, and nothing counts in the second between two panels.
//
// Every frame (update) it reads what the player holds: the shared input
// (KitInput.h), which the touch controls and the desktop keys and mouse both
// write, and the fire bridge:
//   the movement stick pushed (the stick, or W A S D)       CharacterMove
//   the view turned (a drag on the scene, or the mouse)     CharacterRotate
//   fire held (the Fire button, or a press on the scene)    ShootFire
// The scene binds the one-shot controls to Performed(step):
//   an item or the level's weapon taken (the use button)    PickUpCar
//   the Aim button                                          GunAimSet
//   the health button (or H)                                PlayerHealth
// MissionHelp, MissionKey and Radar point at places, not controls: only their
// triggers perform them.

#include "controls/MobileInputRig.h"
#include "level/Tutorial.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>

class TutorialControls : public engine::Copyable<TutorialControls> {
public:
    // Step numbers (Tutorial.h) the controls perform.
    static constexpr std::int32_t kMove = 0;
    static constexpr std::int32_t kRotate = 1;
    static constexpr std::int32_t kPickUp = 2;
    static constexpr std::int32_t kAim = 3;
    static constexpr std::int32_t kFire = 4;
    static constexpr std::int32_t kHealth = 5;

    engine::Ref<Tutorial> tutorial{"tutorial"};
    engine::Ref<MobileInputRig> fire{"fire"};

    void update() override;
    // A control of step `step` was used: the step, if its panel is shown.
    void Performed(std::int32_t step);
};
