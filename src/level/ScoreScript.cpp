#include "level/ScoreScript.h"

#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <string>

using namespace engine;

namespace {
// The stored balance can be anything a save holds; pin it rather than wrap.
std::int32_t addCapped(std::int32_t a, std::int32_t b) {
    const auto sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void ScoreScript::start() {
    instance = this;
    refresh();
}

// Grants written straight to the store (rewards, the shop) show up here.
void ScoreScript::update() { refresh(); }

void ScoreScript::refresh() {
    score = world().store().getInt(keys::score);
    textScore->text = std::to_string(score);
}

SceneNode& ScoreScript::rewardObject(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= scoreobjects.size()) {
        throw ContentError(fmt::format("scoreobjects has no element {} (holds {})", index, scoreobjects.size()));
    }
    return scoreobjects[static_cast<std::size_t>(index)].require();
}

void ScoreScript::NewRandomObject() {
    const int pick = world().random().range(0, static_cast<int>(scoreobjects.size()));
    // Resolve both before touching either, so bad content changes nothing.
    SceneNode& previous = rewardObject(curentindex);
    SceneNode& next = rewardObject(pick);
    previous.setActive(false);
    curentindex = pick;
    next.setActive(true);
    Coinsadd();
}

// Adds to the per-frame copy, not a fresh read: that is the balance on screen.
void ScoreScript::Coinsadd() {
    currentscore = world().random().range(kCoinsMin, kCoinsMax + 1);
    score = addCapped(score, currentscore);
    textScore->text = std::to_string(score);
    world().store().setInt(keys::score, score);
    currentscore = 0;
}
