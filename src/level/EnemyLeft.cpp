#include "level/EnemyLeft.h"

#include "level/GameManager.h"
#include "platform/core/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>

void EnemyLeft::awake() { instance = this; }

void EnemyLeft::start() { myenemiesleft = enterTotalEnimes; }

void EnemyLeft::update() {
    // The "Flesh" nodes found this frame: the search is only redone on frames
    // after the tagged nodes changed, the same list at a fraction of the cost.
    if (world().taggedNodesVersion() != enemiesVersion_) {
        enemiesVersion_ = world().taggedNodesVersion();
        const auto found = world().findAllByTag(kEnemyTag);
        enemies.assign(found.begin(), found.end());
        enemiesLeft = static_cast<std::int32_t>(found.size());
    }
    assert(static_cast<std::size_t>(enemiesLeft) == world().findAllByTag(kEnemyTag).size() &&
           "a change to the tagged nodes did not move taggedNodesVersion");

    if (myenemiesleft == 0 && !completionStarted_) {
        completionStarted_ = true;
        startSequence(LevelComp());
    }
    if (myenemiesleft != 0) completionStarted_ = false;
    if (myenemiesleft < 0) myenemiesleft = 0;

    showTally();
}

void EnemyLeft::showTally() {
    finalEnemyShowText->text = fmt::format("{}/{}", std::max(myenemiesleft, 0), enterTotalEnimes);
}

// Deactivating the node ends the running LevelComp (disabling the component
// alone does not), so back on at 0 starts it afresh.
void EnemyLeft::onDisable() {
    if (!node().activeInHierarchy()) completionStarted_ = false;
}

engine::TimedSequence EnemyLeft::LevelComp() {
    co_await engine::wait(kCompleteDelay);
    GameManager::instance->LevelComplete();
}
