/*
 * Turns a destination into stick pushes. plan() fills the corner list, next() moves an index along
 * it as the feet get near each corner, and stickToward() or keepClear() with stickFor() turn a
 * heading into the body's own axes. All distances and directions are taken on the level plane.
 */
#include "autoplay/Route.h"

#include "platform/navigation/NavMesh.h"

#include <glm/geometric.hpp>

namespace autoplay {

bool Route::plan(const engine::NavMesh* mesh, const glm::vec3& feet, const glm::vec3& to) {
    wanted_ = to;
    at_ = 0;
    corners_.clear();
    if (!mesh) {
        corners_ = {to};
        return true;
    }
    const bool whole = mesh->findPath(feet, to, corners_);
    // With no path at all the destination becomes the only corner, so next() still gives a heading
    // while the result reports the failure.
    if (corners_.empty()) corners_ = {to};
    return whole;
}

void Route::clear() {
    corners_.clear();
    at_ = 0;
}

std::optional<glm::vec3> Route::next(const glm::vec3& feet) {
    while (at_ < corners_.size() && engine::planeDistance(feet, corners_[at_]) < kCornerReached) ++at_;
    if (at_ >= corners_.size()) return std::nullopt;
    return corners_[at_];
}

// Projects the way onto the body's axes. Facing (0, 0, -1), ahead is (0, -1) and right is (1, 0),
// so a way of (1, 0) gives a stick of (1, 0).
glm::vec2 stickFor(const glm::vec3& forward, const glm::vec2& way) {
    glm::vec2 ahead{forward.x, forward.z};
    if (glm::length(ahead) == 0.0f || glm::length(way) == 0.0f) return glm::vec2(0.0f);
    ahead = glm::normalize(ahead);
    // The body's right on the plane: ahead turned a quarter clockwise seen from above.
    const glm::vec2 right{-ahead.y, ahead.x};
    return {glm::dot(way, right), glm::dot(way, ahead)};
}

glm::vec2 stickToward(const glm::vec3& forward, const glm::vec3& from, const glm::vec3& to) {
    const glm::vec2 way{to.x - from.x, to.z - from.z};
    return glm::length(way) == 0.0f ? glm::vec2(0.0f) : stickFor(forward, glm::normalize(way));
}

glm::vec2 keepClear(const glm::vec2& way, const glm::vec3& feet, const std::vector<Hazard>& hazards) {
    glm::vec2 out = way;
    const glm::vec2 at{feet.x, feet.z};
    for (const Hazard& h : hazards) {
        // Clamping gives the box's point nearest the body, which is the body's own place when it
        // stands inside; the gap is then zero.
        const glm::vec2 nearest = glm::clamp(at, h.centre - h.half, h.centre + h.half);
        glm::vec2 off = at - nearest;  // from the box out to the body
        const float gap = glm::length(off);
        if (gap >= kHazardClearance) continue;
        // Inside or at the edge: away from the box's centre.
        off = gap > 0.0f ? off / gap : glm::normalize(at - h.centre + glm::vec2(1e-4f, 0.0f));
        const float toward = -glm::dot(out, off);
        // Only the inward part is removed. With the box on the +x side, off is (-1, 0) and a way
        // of (0.6, 0.8) becomes (0, 0.8), so the result can be shorter than a unit.
        if (toward > 0.0f) out += toward * off;  // no step nearer, only along
    }
    return out;
}

}  // namespace autoplay
