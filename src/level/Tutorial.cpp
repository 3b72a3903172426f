/*
 * Moves the player through the panels with count as the shared position. Each public operation
 * passes its fixed number to step(), which closes that panel and starts WaitNextMessage() to open
 * the next one or finish the mission.
 */
#include "level/Tutorial.h"

#include "level/MissionAI.h"
#include "platform/core/World.h"
#include "progress/Preferences.h"

#include <fmt/format.h>

using namespace engine;

SceneNode& Tutorial::panel(std::int32_t k) const {
    if (k < 0 || static_cast<std::size_t>(k) >= tutorials.size())
        throw ContentError(fmt::format("tutorials has no panel {}", k));
    return *tutorials[static_cast<std::size_t>(k)];
}

void Tutorial::start() {
    count = 0;
    panel(0).setActive(true);
    panelShown.invoke(0);
}

void Tutorial::step(std::int32_t k) {
    // A call that fails either test returns before any panel or counter changes.
    if (Preferences::Instance(world().store()).Level() != kTutorialLevel || count != k) return;
    panel(k).setActive(false);
    // Moved on before the wait, so repeating the same action during the pause no longer matches
    // and starts no second sequence.
    count = k + 1;
    startSequence(WaitNextMessage(kPauseBeforeNext));
}

TimedSequence Tutorial::WaitNextMessage(int seconds) {
    co_await wait(seconds);
    // Equals 9 once Radar has run, when no panel is left.
    if (count == kSteps) {
        auto* mission = world().findComponent<MissionAI>();
        if (!mission) throw ContentError("the scene has no MissionAI");
        mission->MissionDone();
    } else {
        panel(count).setActive(true);
        panelShown.invoke(count);
    }
}

void Tutorial::CharacterMove() {
    world().log().info("First Click{}", Preferences::Instance(world().store()).Level());
    step(0);
}
void Tutorial::CharacterRotate() { step(1); }
void Tutorial::PickUpCar() { step(2); }
void Tutorial::GunAimSet() { step(3); }
void Tutorial::ShootFire() { step(4); }
void Tutorial::PlayerHealth() { step(5); }
void Tutorial::MissionHelp() { step(6); }
void Tutorial::MissionKey() { step(7); }
void Tutorial::Radar() { step(8); }
