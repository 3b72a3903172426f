/*
 * Sets up one mission's objective when the level starts, then waits for reports through
 * MissionDone. Depending on the mission, a report completes the level, counts one soldier off or
 * plants the bomb. Timed steps run as sequences alongside this: the countdown can lose the level
 * by itself, and the bomb sequence reaches its own verdict after the blast. Every win or loss goes
 * to the scene's GameManager, whose flags in turn stop the countdown.
 */
#include "level/MissionAI.h"

#include "level/GameManager.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <functional>

using namespace engine;

namespace {

GameManager& levelController(World& world) {
    auto* gm = world.findComponent<GameManager>();
    if (!gm) throw ContentError("the scene has no GameManager");
    return *gm;
}

// Looks among active nodes, so a node already switched off counts as absent and throws.
SceneNode& named(World& world, std::string_view name) {
    SceneNode* n = world.findByName(name);
    if (!n) throw ContentError(fmt::format("no active node named {}", name));
    return *n;
}

// Visits the root first, then each child's whole subtree.
void forEachInHierarchy(SceneNode& root, const std::function<void(SceneNode&)>& fn) {
    fn(root);
    // Copy: fn may add components, never nodes, but stay safe against either.
    const std::vector<SceneNode*> children = root.children();
    for (SceneNode* child : children) forEachInHierarchy(*child, fn);
}

}  // namespace

void MissionAI::start() {
    switch (mission) {
    case Mission::Mission1:
        break;
    case Mission::Mission2:
        btnWeapon->setActive(false);
        startCountdown(kCarCountdown);
        startSequence(assignCarSpecial());
        break;
    case Mission::Mission3:
        startSequence(assignSniper());
        // Counted once, here: the total is fixed before any report can take one off, and soldiers
        // activated later are not included.
        enemiesToKill = activeSoldiers();
        moveJoystick->setActive(false);
        break;
    case Mission::Mission4:
        startCountdown(kLongCountdown);
        break;
    case Mission::Mission5:
        btnWeapon->setActive(false);
        startSequence(assignBomb());
        break;
    case Mission::Mission6:
        startSequence(assignSniper());
        enemiesToKill = activeSoldiers();
        break;
    }
}

std::int32_t MissionAI::activeSoldiers() const {
    return static_cast<std::int32_t>(world().findAllByTag(kSoldierTag).size());
}

void MissionAI::startCountdown(std::int32_t seconds) {
    // The panel is the text's parent, so showing it brings up the timer together with whatever
    // surrounds it.
    SceneNode* panel = txtTimer->node().parent();
    if (panel) panel->setActive(true);
    timer = seconds;
    // Shown whole until the first tick takes a second off.
    txtTimer->text = fmt::format("{}", timer);
    startSequence(countdown());
}

TimedSequence MissionAI::countdown() {
    // The first wait is longer than the interval. For 30 seconds the ticks fall at 2, 3, 4 and so
    // on, so zero comes at 2 + 29 = 31 scaled seconds after the start.
    co_await wait(kCountdownFirstTick);
    // A won or lost level keeps no clock: nothing may end it a second time.
    while (!levelEnded()) {
        // The end of the level is checked after each wait and before the tick, so a level won
        // between two ticks cannot then be lost on time.
        timeClock();
        co_await wait(kCountdownInterval);
    }
}

bool MissionAI::levelEnded() const {
    const GameManager& gm = levelController(world());
    return gm.isCompleted || gm.isOver;
}

void MissionAI::timeClock() {
    timer -= 1;
    txtTimer->text = fmt::format("{}", timer);
    if (timer <= 0) gameOver(LossCause::TimeRanOut);
}

void MissionAI::completeLevel() { levelController(world()).LevelComplete(); }
void MissionAI::gameOver(LossCause cause) { levelController(world()).GameOver(cause); }

void MissionAI::MissionDone() {
    switch (mission) {
    case Mission::Mission1:
    case Mission::Mission4:
        completeLevel();
        break;
    case Mission::Mission2:
        completeLevel();
        world().log().info("Mission DOne");
        break;
    case Mission::Mission3:
    case Mission::Mission6:
        // With three soldiers counted, the reports leave 2, 1 and 0, and the third completes the
        // level.
        enemiesToKill -= 1;
        if (enemiesToKill <= 0) {
            completeLevel();
            world().log().info("Mission DOne");
        }
        break;
    case Mission::Mission5:
        startSequence(placingBomb());
        break;
    }
}

TimedSequence MissionAI::assignCarSpecial() {
    co_await wait(kAssignWait);
    world().log().info("car special assigning");
    carSpecialCollider->node().sendMessage("Action");
}

TimedSequence MissionAI::assignSniper() { co_await wait(kAssignWait); }

TimedSequence MissionAI::assignBomb() { co_await wait(kAssignWait); }

TimedSequence MissionAI::placingBomb() {
    // Set before the first wait, so a second report during the fuse finds it true and plants
    // nothing.
    if (once) co_return;
    once = true;
    World& w = world();
    // Hiding the carried bomb also tells ObjectiveMarker that the bomb is planted, since it looks
    // for this name among active nodes.
    named(w, kCarriedBombName).setActive(false);
    Ref<SceneNode> place = named(w, kBombPlaceName);
    SceneNode& bomb = w.instantiate(*timeBomb);
    bomb.setPosition(place->position());
    bomb.setRotation(place->rotation());
    bomb.setLocalScale(glm::vec3(1.0f));
    planted_ = bomb;
    co_await wait(kBombFuse);

    // The copy planted goes up, not the template it was made from.
    if (planted_) planted_->destroy();
    planted_ = nullptr;
    SceneNode& blast = w.instantiate(*explosion);
    blast.setPosition(place->position());
    blast.setRotation(place->rotation());
    // The root gets a body as well as everything beneath it, so each piece can be thrown
    // separately.
    forEachInHierarchy(*explosionObjects, [](SceneNode& n) { n.addComponent<Rigidbody>().drag = kThrownDrag; });
    co_await wait(kBlastSettle);

    SceneNode* player = w.findByTag("Player");
    if (!player) throw ContentError("no active node tagged Player");
    const float distance = glm::distance(player->position(), place->position());
    // Measured after the settling wait, not at the blast: the player has 15 + 4 = 19 scaled
    // seconds from planting to get clear. Exactly 8 m wins, 7.9 m loses.
    if (distance >= kBlastSafeDistance) {
        completeLevel();
    } else {
        pnBlood->setActive(true);
        gameOver(LossCause::Blast);
    }
}
