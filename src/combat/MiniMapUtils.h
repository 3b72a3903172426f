#pragma once
// MiniMapUtils: the minimap package's conversion from a viewport point of
// its camera (0..1 from the bottom-left, z ignored) to a position anchored
// at the centre of the map rectangle, in the rectangle's pixels. Points
// outside 0..1 land outside the rectangle; z of the result is 0.

#include "platform/ui/UiRect.h"

#include <glm/vec3.hpp>

class MiniMapUtils {
public:
    static glm::vec3 CalculateMiniMapPosition(const glm::vec3& viewPoint, const engine::UiRect& maxAnchor);
};
