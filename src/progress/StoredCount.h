#pragma once
// Adding to a stored counter (coins, grenades, health kits). A save can hold
// any value, so a sum past the 32-bit range is pinned at its end instead of
// wrapping round to a loss.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace stored_count {

inline std::int32_t add(std::int32_t value, std::int32_t amount) {
    const auto sum = static_cast<std::int64_t>(value) + amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace stored_count
