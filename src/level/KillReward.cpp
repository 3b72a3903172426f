#include "level/KillReward.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

using namespace engine;

namespace kill_reward {

namespace {
SceneNode& objectAt(const std::vector<Ref<SceneNode>>& objects, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= objects.size()) {
        throw ContentError(fmt::format("scoreobjects has no element {} (holds {})", index, objects.size()));
    }
    return objects[static_cast<std::size_t>(index)].require();
}
}  // namespace

std::int32_t showRandomObject(RandomSource& random, const std::vector<Ref<SceneNode>>& objects, std::int32_t shown) {
    const int pick = random.range(0, static_cast<int>(objects.size()));
    // Resolve both before touching either, so bad content changes nothing.
    SceneNode& previous = objectAt(objects, shown);
    SceneNode& next = objectAt(objects, pick);
    previous.setActive(false);
    next.setActive(true);
    return pick;
}

std::int32_t rollCoins(RandomSource& random) { return random.range(kCoinsMin, kCoinsMax + 1); }

std::int32_t addCoins(std::int32_t balance, std::int32_t coins) {
    const auto sum = static_cast<std::int64_t>(balance) + coins;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace kill_reward
