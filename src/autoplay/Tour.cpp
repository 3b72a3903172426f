/*
 * Lays out reachable spots once in plan(), then hands them out one at a time through next().
 * visited_ runs parallel to spots_, and current_ indexes both, so plan() resets them together.
 */
#include "autoplay/Tour.h"

#include "autoplay/Route.h"
#include "platform/navigation/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace autoplay {

void Tour::plan(const engine::NavMesh& mesh, glm::vec2 groundSize, const glm::vec3& start) {
    spots_.clear();
    // Half the ground less the edge margin: a side of 100 m gives grid lines from -48 to 48, 13 of
    // them.
    const glm::vec2 half = groundSize * 0.5f - kTourEdge;
    std::vector<glm::vec3> corners;
    for (float x = -half.x; x <= half.x; x += kTourSpacing) {
        for (float z = -half.y; z <= half.y; z += kTourSpacing) {
            glm::vec3 spot;
            if (!mesh.nearestWalkable({x, 0.0f, z}, kTourSpacing * 0.5f, spot)) continue;
            // Neighbouring grid points can snap to nearly the same walkable place, so close ones
            // are dropped, before the costlier path search.
            const bool near = std::any_of(spots_.begin(), spots_.end(),
                                          [&](const glm::vec3& s) { return engine::planeDistance(s, spot) < kTourVisited; });
            if (near || !mesh.findPath(start, spot, corners)) continue;
            spots_.push_back(spot);
        }
    }
    visited_.assign(spots_.size(), false);
    current_.reset();
    planned_ = true;
}

void Tour::pickFrom(const glm::vec3& feet) {
    if (std::all_of(visited_.begin(), visited_.end(), [](bool v) { return v; })) {
        // Round again, from elsewhere than here.
        for (std::size_t i = 0; i < spots_.size(); ++i) visited_[i] = engine::planeDistance(feet, spots_[i]) < kTourVisited;
    }
    float nearest = std::numeric_limits<float>::infinity();
    current_.reset();
    for (std::size_t i = 0; i < spots_.size(); ++i) {
        const float d = engine::planeDistance(feet, spots_[i]);
        if (!visited_[i] && d < nearest) {
            nearest = d;
            current_ = i;
        }
    }
}

std::optional<glm::vec3> Tour::next(const glm::vec3& feet) {
    if (spots_.empty()) return std::nullopt;
    // Every spot passed on the way counts as seen.
    for (std::size_t i = 0; i < spots_.size(); ++i)
        if (engine::planeDistance(feet, spots_[i]) < kTourVisited) visited_[i] = true;
    if (!current_ || visited_[*current_]) pickFrom(feet);
    // Still empty when every spot lies within kTourVisited of the feet.
    if (!current_) return std::nullopt;
    return spots_[*current_];
}

// With current_ empty, the following next() picks another spot.
void Tour::skip() {
    if (current_) visited_[*current_] = true;
    current_.reset();
}

}  // namespace autoplay
