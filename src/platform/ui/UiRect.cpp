/*
 * Works out a rectangle's screen centre, scaled size and hit test from its node's world transform
 * at each call, storing no result.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/SceneNode.h"

#include <glm/gtx/matrix_decompose.hpp>

#include <cmath>

namespace engine {

glm::vec2 UiRect::centre() const {
    const glm::vec3 p = node().position();
    return {p.x, p.y};
}

glm::vec2 UiRect::worldSize() const {
    // Rotation is ignored: overlays are axis-aligned.
    const glm::mat4 m = node().localToWorld();
    // The lengths of the matrix's first two columns are the world scales along x and y.
    const float sx = glm::length(glm::vec3(m[0]));
    const float sy = glm::length(glm::vec3(m[1]));
    return {size.x * sx, size.y * sy};
}

// Points exactly on an edge count as inside.
bool UiRect::contains(glm::vec2 screenPoint) const {
    const glm::vec2 half = worldSize() * 0.5f;
    const glm::vec2 d = screenPoint - centre();
    return std::abs(d.x) <= half.x && std::abs(d.y) <= half.y;
}

}  // namespace engine
