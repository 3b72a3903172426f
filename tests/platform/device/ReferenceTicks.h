#pragma once

#include <chrono>
#include <cstdint>

// Expected tick values come from the standard calendar, not from the code under test.
namespace engine::reference {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

inline std::uint64_t ticksAt(std::chrono::sys_time<Ticks> instant) {
    using namespace std::chrono;
    constexpr sys_days kYearOne{year{1} / January / 1};
    return static_cast<std::uint64_t>((instant - kYearOne).count());
}

inline std::int64_t unixSeconds(std::chrono::sys_seconds instant) {
    return instant.time_since_epoch().count();
}

} // namespace engine::reference
