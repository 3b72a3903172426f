#include "autoplay/Route.h"

#include "platform/navigation/NavMesh.h"

#include <glm/geometric.hpp>

namespace autoplay {

float flatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

bool Route::plan(const engine::NavMesh* mesh, const glm::vec3& feet, const glm::vec3& to) {
    wanted_ = to;
    at_ = 0;
    corners_.clear();
    if (!mesh) {
        corners_ = {to};
        return true;
    }
    const bool whole = mesh->findPath(feet, to, corners_);
    if (corners_.empty()) corners_ = {to};
    return whole;
}

void Route::clear() {
    corners_.clear();
    at_ = 0;
}

std::optional<glm::vec3> Route::next(const glm::vec3& feet) {
    while (at_ < corners_.size() && flatDistance(feet, corners_[at_]) < kCornerReached) ++at_;
    if (at_ >= corners_.size()) return std::nullopt;
    return corners_[at_];
}

glm::vec2 stickToward(const glm::vec3& forward, const glm::vec3& from, const glm::vec3& to) {
    glm::vec2 ahead{forward.x, forward.z};
    glm::vec2 way{to.x - from.x, to.z - from.z};
    if (glm::length(ahead) == 0.0f || glm::length(way) == 0.0f) return glm::vec2(0.0f);
    ahead = glm::normalize(ahead);
    way = glm::normalize(way);
    // The body's right on the plane: ahead turned a quarter clockwise seen from above.
    const glm::vec2 right{-ahead.y, ahead.x};
    return {glm::dot(way, right), glm::dot(way, ahead)};
}

}  // namespace autoplay
