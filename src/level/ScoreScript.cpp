#include "level/ScoreScript.h"

#include "level/KillReward.h"

#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"

#include <string>

using namespace engine;

const Linkable<ScoreScript> ScoreScript::links{
    {field("textScore", &ScoreScript::textScore, Need::Required),
     field("scoreobjects", &ScoreScript::scoreobjects, Need::Required)},
    {}};

void ScoreScript::start() {
    instance = this;
    refresh();
}

// Grants written straight to the store (rewards, the shop) show up here.
void ScoreScript::update() { refresh(); }

void ScoreScript::refresh() {
    score = world().store().getInt(keys::coins);
    textScore->text = std::to_string(score);
}

void ScoreScript::NewRandomObject() {
    curentindex = kill_reward::showRandomObject(world().random(), scoreobjects, curentindex);
    Coinsadd();
}

// Adds to the per-frame copy, not a fresh read: that is the balance on screen.
void ScoreScript::Coinsadd() {
    currentscore = kill_reward::rollCoins(world().random());
    score = kill_reward::addCoins(score, currentscore);
    textScore->text = std::to_string(score);
    world().store().setInt(keys::coins, score);
    currentscore = 0;
}
