#pragma once
// MultiDimensionalInt: one wave of the second kit's enemy wave spawner.

#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

#include <cstdint>
#include <vector>

struct MultiDimensionalInt {
    std::vector<std::int32_t> NpcCounts;
    std::vector<std::int32_t> NpcLoads;
    std::vector<float> NpcDelay;  // seconds
    std::vector<engine::Ref<engine::SceneNode>> NpcTypes;  // templates
};
