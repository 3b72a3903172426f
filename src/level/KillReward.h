#pragma once
// One kill's pay: a reward object picked at random is shown in place of the
// last one, and a random number of coins is added to the balance. The coin
// counter pays KitNpc kills this way; the raider kind pays its own kills with
// the same rule on its own fields.

#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

#include <cstdint>
#include <vector>

namespace kill_reward {

inline constexpr int kCoinsMin = 100;  // per kill, inclusive
inline constexpr int kCoinsMax = 199;

// Hides objects[shown] (and every other object but the pick, so exactly one
// is shown whoever showed one last), shows a randomly picked one and returns
// its index. Bad content (an empty list, an index outside it, an unset
// element) throws before anything changes.
std::int32_t showRandomObject(engine::RandomSource& random,
                              const std::vector<engine::Ref<engine::SceneNode>>& objects, std::int32_t shown);

// A kill's coins, kCoinsMin..kCoinsMax.
std::int32_t rollCoins(engine::RandomSource& random);

// balance + coins, pinned to the 32-bit range: a save can hold any balance.
std::int32_t addCoins(std::int32_t balance, std::int32_t coins);

}  // namespace kill_reward
