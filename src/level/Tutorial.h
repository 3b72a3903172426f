#pragma once
// Tutorial: the first level's nine instruction panels, advanced one step per
// action the player performs, in order:
//   0 CharacterMove  1 CharacterRotate  2 PickUpCar  3 GunAimSet  4 ShootFire
//   5 PlayerHealth   6 MissionHelp      7 MissionKey 8 Radar
// A step acts only on level 1 and only when count is its number: it hides
// its panel, counts on, and a second later shows the next panel or, after the
// ninth, reports the scene's MissionAI done. Controls and triggers of the
// level call the steps; anything out of order is ignored.

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class Tutorial : public engine::Component {
public:
    static constexpr std::int32_t kSteps = 9;
    static constexpr std::int32_t kTutorialLevel = 1;
    static constexpr int kPauseBeforeNext = 1;  // scaled seconds

    std::vector<engine::Ref<engine::SceneNode>> tutorials;  // at least kSteps panels
    std::int32_t count = 0;
    // Runs with the step's number each time its panel comes up (step 0 at start).
    engine::CallbackList<std::int32_t> panelShown;

    void start() override;

    void CharacterMove();
    void CharacterRotate();
    void PickUpCar();
    void GunAimSet();
    void ShootFire();
    void PlayerHealth();
    void MissionHelp();
    void MissionKey();
    void Radar();

    engine::TimedSequence WaitNextMessage(int seconds);

private:
    void step(std::int32_t k);
    engine::SceneNode& panel(std::int32_t k) const;
};

// The steps in their order: each operation with the name level files and
// scenes call it by.
struct TutorialStep {
    std::string_view name;
    void (Tutorial::*perform)();
};
inline constexpr std::array<TutorialStep, Tutorial::kSteps> kTutorialSteps = {{
    {"CharacterMove", &Tutorial::CharacterMove},
    {"CharacterRotate", &Tutorial::CharacterRotate},
    {"PickUpCar", &Tutorial::PickUpCar},
    {"GunAimSet", &Tutorial::GunAimSet},
    {"ShootFire", &Tutorial::ShootFire},
    {"PlayerHealth", &Tutorial::PlayerHealth},
    {"MissionHelp", &Tutorial::MissionHelp},
    {"MissionKey", &Tutorial::MissionKey},
    {"Radar", &Tutorial::Radar},
}};

// The step of that name, or null.
inline const TutorialStep* findTutorialStep(std::string_view name) {
    for (const TutorialStep& s : kTutorialSteps)
        if (s.name == name) return &s;
    return nullptr;
}
