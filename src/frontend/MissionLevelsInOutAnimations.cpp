/*
 * Swaps two panels: opening one hides the other in the same call, while closing lets the animation
 * run before the content goes. update watches MissionPanel and opens the first panel when it turns
 * active; ChallengePan and ChallengePan1 handle the presses. Each keeps its own press count,
 * newvalue or newvalue1, where a step from 0 to 1 opens and a step from 1 to 2 closes through
 * ClosePanel1 or ClosePanel2. Opening one panel zeroes the other's count, so the other's next
 * press opens it.
 */
#include "frontend/MissionLevelsInOutAnimations.h"

#include "platform/core/World.h"

using namespace engine;

const engine::Linkable<MissionLevelsInOutAnimations> MissionLevelsInOutAnimations::links{
    {engine::field("Challenge", &MissionLevelsInOutAnimations::Challenge),
     engine::field("ChallengePanel", &MissionLevelsInOutAnimations::ChallengePanel),
     engine::field("Challenge1", &MissionLevelsInOutAnimations::Challenge1),
     engine::field("ChallengePanel1", &MissionLevelsInOutAnimations::ChallengePanel1),
     engine::field("PlayeButton", &MissionLevelsInOutAnimations::PlayeButton),
     engine::field("MissionPanel", &MissionLevelsInOutAnimations::MissionPanel)},
    {engine::operation("ChallengePan", &MissionLevelsInOutAnimations::ChallengePan),
     engine::operation("ChallengePan1", &MissionLevelsInOutAnimations::ChallengePan1)}};

void MissionLevelsInOutAnimations::awake() {
    instance = this;
    anim = Challenge->getComponent<Animator>();
    anim1 = Challenge1->getComponent<Animator>();
}

void MissionLevelsInOutAnimations::update() {
    // num is 0 only on the first active frame, so the opening fires once per showing; the reset
    // below arms it for the next one.
    if (MissionPanel->activeInHierarchy()) {
        if (num == 0) MissionPan = true;
        ++num;
    } else {
        num = 0;
    }
    if (MissionPan) {
        MissionPan = false;
        anim->SetBool(kIsOpen, true);
        ChallengePanel->setActive(true);
        ChallengePanel1->setActive(false);
    }
}

void MissionLevelsInOutAnimations::ChallengePan() {
    if (!ChallengePanel || !anim) return;
    world().log().info("Animator Run");
    // old is the count before this press: 0 opens and leaves 1, 1 closes and ClosePanel1 puts the
    // count back to 0.
    const std::int32_t old = newvalue++;
    if (old == 0) {
        newvalue1 = 0;
        world().log().info("Panel1 Open");
        ChallengePanel->setActive(true);
        ChallengePanel1->setActive(false);
        isOpen = true;
        isOpen1 = false;
        anim->SetBool(kIsOpen, true);
        if (anim1) anim1->SetBool(kIsOpen, isOpen1);
    } else if (old == 1) {
        ClosePanel1();
    }
}

void MissionLevelsInOutAnimations::ClosePanel1() {
    isOpen = false;
    newvalue = 0;
    PlayeButton->setActive(false);
    anim->SetBool(kIsOpen, isOpen);
    if (anim1) anim1->SetBool(kIsOpen, isOpen1);
    world().log().info("Panel1 Close");
    // The content stays active for kCloseWait, since hiding it here would cut the closing
    // animation short.
    startSequence(OffPanel());
}

void MissionLevelsInOutAnimations::ChallengePan1() {
    if (!ChallengePanel1 || !anim1) return;
    world().log().info("Animator Run");
    // Counted before the test, so the values compared are one higher than old in ChallengePan: 1
    // opens, 2 closes.
    ++newvalue1;
    world().log().info("{}", newvalue1);
    if (newvalue1 == 2) {
        ClosePanel2();
    } else if (newvalue1 == 1) {
        newvalue = 0;
        world().log().info("Panel2 Open");
        ChallengePanel1->setActive(true);
        ChallengePanel->setActive(false);
        isOpen = false;
        isOpen1 = true;
        anim1->SetBool(kIsOpen, true);
        if (anim) anim->SetBool(kIsOpen, isOpen);
    }
}

void MissionLevelsInOutAnimations::ClosePanel2() {
    isOpen1 = false;
    newvalue1 = 0;
    PlayeButton->setActive(false);
    anim1->SetBool(kIsOpen, isOpen1);
    if (anim) anim->SetBool(kIsOpen, isOpen);
    world().log().info("Panel2 close");
    startSequence(OffPanel1());
}

TimedSequence MissionLevelsInOutAnimations::OffPanel() {
    co_await wait(kCloseWait);
    ChallengePanel->setActive(false);
}

TimedSequence MissionLevelsInOutAnimations::OffPanel1() {
    co_await wait(kCloseWait);
    ChallengePanel1->setActive(false);
}
