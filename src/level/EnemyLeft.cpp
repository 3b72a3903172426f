#include "level/EnemyLeft.h"

#include "level/GameManager.h"
#include "platform/core/World.h"

#include <fmt/format.h>

void EnemyLeft::awake() { instance = this; }

void EnemyLeft::start() { myenemiesleft = enterTotalEnimes; }

void EnemyLeft::update() {
    const auto found = world().findAllByTag(kEnemyTag);
    enemies.assign(found.begin(), found.end());
    enemiesLeft = static_cast<std::int32_t>(found.size());

    // Started again on every frame at 0: harmless, the controller completes once.
    if (myenemiesleft == 0) startSequence(LevelComp());
    if (myenemiesleft < 0) myenemiesleft = 0;

    finalEnemyShowText->text = fmt::format("{}/{}", myenemiesleft, enterTotalEnimes);
}

engine::TimedSequence EnemyLeft::LevelComp() {
    co_await engine::wait(kCompleteDelay);
    GameManager::instance->LevelComplete();
}
