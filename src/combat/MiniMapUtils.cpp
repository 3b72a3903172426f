/*
 * Scales a viewport point and recentres it: with width 200, x 0.75 gives 150 - 100 = 50.
 */
#include "combat/MiniMapUtils.h"

glm::vec3 MiniMapUtils::CalculateMiniMapPosition(const glm::vec3& viewPoint, const engine::UiRect& maxAnchor) {
    const float w = maxAnchor.size.x;
    const float h = maxAnchor.size.y;
    const float x = w * viewPoint.x - w * 0.5f;
    const float y = h * viewPoint.y - h * 0.5f;
    return {x, y, 0.0f};
}
