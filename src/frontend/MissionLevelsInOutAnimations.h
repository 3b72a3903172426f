#pragma once
// MissionLevelsInOutAnimations: the pair of challenge panels on the missions
// screen. Each time the missions container becomes active the first panel
// opens; each panel's toggle opens it (closing the other at once) or closes
// it with its animation ("IsOpen" on the frame's Animator), after which its
// content is hidden 1.5 s later.
//
// The toggle counters start at 1 and are not touched by the per-frame
// opening, so what they say and what shows can disagree: right after
// creation the second toggle's first press closes the (hidden) second panel.

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include "platform/runtime/ComponentLinks.h"

class MissionLevelsInOutAnimations : public engine::Component {
public:
    static const engine::Linkable<MissionLevelsInOutAnimations> links;
    static constexpr double kCloseWait = 1.5;  // seconds of scaled time, then the content goes
    static constexpr std::string_view kIsOpen = "IsOpen";

    engine::Ref<engine::SceneNode> Challenge{"Challenge"};
    engine::Ref<engine::SceneNode> ChallengePanel{"ChallengePanel"};
    engine::Ref<engine::SceneNode> Challenge1{"Challenge1"};
    engine::Ref<engine::SceneNode> ChallengePanel1{"ChallengePanel1"};
    engine::Ref<engine::Animator> anim;   // taken from Challenge on creation
    engine::Ref<engine::Animator> anim1;  // taken from Challenge1 on creation
    bool isOpen = false;
    bool isOpen1 = false;
    std::int32_t newvalue = 1;
    std::int32_t newvalue1 = 1;
    engine::Ref<engine::SceneNode> PlayeButton{"PlayeButton"};
    engine::Ref<engine::SceneNode> MissionPanel{"MissionPanel"};
    bool MissionPan = false;
    std::int32_t num = 0;  // consecutive frames MissionPanel has been active
    static inline engine::Ref<MissionLevelsInOutAnimations> instance;

    void awake() override;
    void update() override;

    void ChallengePan();
    void ChallengePan1();
    void ClosePanel1();
    void ClosePanel2();

private:
    engine::TimedSequence OffPanel();
    engine::TimedSequence OffPanel1();
};
