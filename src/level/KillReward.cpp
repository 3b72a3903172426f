#include "level/KillReward.h"

#include "progress/StoredCount.h"

#include <fmt/format.h>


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
    for (const auto& object : objects) object.require();
    previous.setActive(false);
    // The coin counter and the raider kind show the same objects but each
    // remembers only its own last pick: hide the rest too, so one stays shown.
    for (const auto& object : objects)
        if (object.get() != &next) object->setActive(false);
    next.setActive(true);
    return pick;
}

std::int32_t rollCoins(RandomSource& random) { return random.range(kCoinsMin, kCoinsMax + 1); }

std::int32_t addCoins(std::int32_t balance, std::int32_t coins) { return stored_count::add(balance, coins); }

}  // namespace kill_reward
