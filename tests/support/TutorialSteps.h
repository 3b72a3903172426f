#pragma once
// The tutorial's nine operations in step order, for the tests that call them.

#include "level/Tutorial.h"

#include <array>

namespace testing_support {

using TutorialStep = void (Tutorial::*)();
inline constexpr std::array<TutorialStep, Tutorial::kSteps> kTutorialSteps = {
    &Tutorial::CharacterMove, &Tutorial::CharacterRotate, &Tutorial::PickUpCar,
    &Tutorial::GunAimSet,     &Tutorial::ShootFire,       &Tutorial::PlayerHealth,
    &Tutorial::MissionHelp,   &Tutorial::MissionKey,      &Tutorial::Radar,
};

}  // namespace testing_support
