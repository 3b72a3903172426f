#pragma once
// PatrolOrder: which of a patrol's points comes next. The points are walked
// in order and back: 0, 1, ..., n-1, n-2, ..., 0, 1, ... One point: that one.

#include <cstddef>

namespace engine {

struct PatrolOrder {
    std::size_t index = 0;
    int step = 1;  // +1 outward, -1 on the way back

    void advance(std::size_t count) {
        if (count < 2) {
            index = 0;
            return;
        }
        if ((step > 0 && index + 1 >= count) || (step < 0 && index == 0)) step = -step;
        index = step > 0 ? index + 1 : index - 1;
    }
};

}  // namespace engine
