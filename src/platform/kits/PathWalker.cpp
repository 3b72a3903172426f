#include "platform/kits/PathWalker.h"

#include "platform/core/SceneNode.h"
#include "platform/kits/EnemyMotion.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

namespace {
constexpr float kArrived = 0.05f;  // metres of way left that count as there

// The mesh's heights are rounded to its voxels (off by up to a few
// decimetres, more at a ramp's foot); the solid top under the feet, found by
// a short ray, is exact. Only the level's boxes count as ground: bodies
// (capsules) of others standing there do not.
constexpr float kGroundProbeAbove = 0.5f;  // metres above the mesh's estimate
constexpr float kGroundProbeDepth = 1.0f;  // metres the ray reaches down

float groundUnder(SceneNode& self, const glm::vec3& feet) {
    const glm::vec3 from = feet + glm::vec3(0.0f, kGroundProbeAbove, 0.0f);
    for (const RaycastHit& hit : self.world().physics().raycastAll(from, {0.0f, -1.0f, 0.0f}, kGroundProbeDepth))
        if (hit.node != &self && dynamic_cast<BoxCollider*>(hit.collider)) return hit.point.y;
    return feet.y;
}
}  // namespace

bool PathWalker::walkablePoint(const glm::vec3& point, float reach, glm::vec3& out) {
    const NavMesh* mesh = NavMeshSurface::activeMesh();
    if (!mesh) {
        out = point;
        return true;
    }
    return mesh->nearestWalkable(point, reach, out);
}

bool PathWalker::needsPlan(const NavMesh& mesh, const glm::vec3& goal) const {
    return plannedOn_ != &mesh || pathAge_ >= kReplanSeconds || glm::distance(goal, plannedGoal_) > kReplanDistance;
}

void PathWalker::plan(SceneNode& node, const NavMesh& mesh, const glm::vec3& from, const glm::vec3& goal) {
    ++plans_;
    plannedOn_ = &mesh;
    plannedGoal_ = goal;
    pathAge_ = 0.0f;
    next_ = 0;
    // A way that stops short of a shut-in goal is no way: walking it would only press against the wall.
    found_ = mesh.findPath(from, goal, corners_);
    if (!found_) {
        corners_.clear();
        return;
    }
    if (!heightKnown_) {
        centreHeight_ = from.y - groundUnder(node, corners_.front());
        heightKnown_ = true;
    }
}

float PathWalker::wayLeft(const glm::vec3& at) const {
    if (next_ >= corners_.size()) return 0.0f;
    float left = planeDistance(at, corners_[next_]);
    for (std::size_t i = next_ + 1; i < corners_.size(); ++i) left += planeDistance(corners_[i - 1], corners_[i]);
    return left;
}

PathWalker::Step PathWalker::walk(SceneNode& node, const glm::vec3& goal, float speed, float seconds,
                                  float stopDistance) {
    const NavMesh* mesh = NavMeshSurface::activeMesh();
    if (!mesh) {
        heading_ = goal;
        return walkTowards(node, goal, speed, seconds, stopDistance) <= stopDistance + kArrived ? Step::Arrived
                                                                                              : Step::Walking;
    }
    pathAge_ += std::max(seconds, 0.0f);
    const glm::vec3 at = node.position();
    if (needsPlan(*mesh, goal)) plan(node, *mesh, at, goal);
    if (!found_) return Step::NoPath;

    glm::vec3 feet{at.x, at.y - centreHeight_, at.z};
    float travel = std::min(speed * seconds, std::max(wayLeft(feet) - stopDistance, 0.0f));
    while (travel > 0.0f && next_ < corners_.size()) {
        const glm::vec3& corner = corners_[next_];
        const float toCorner = planeDistance(feet, corner);
        if (toCorner <= travel) {
            feet = corner;
            travel -= toCorner;
            ++next_;
            continue;
        }
        const glm::vec3 along{corner.x - feet.x, 0.0f, corner.z - feet.z};
        feet += along * (travel / toCorner);
        travel = 0.0f;
    }
    float surface = 0.0f;
    if (mesh->surfaceHeight(feet, surface)) feet.y = groundUnder(node, {feet.x, surface, feet.z});
    heading_ = corners_[std::min(next_, corners_.size() - 1)];
    const glm::vec3 moved{feet.x, feet.y + centreHeight_, feet.z};
    // Standing: leave the transform alone (a set marks the node moved for the physics).
    if (moved != at) node.setPosition(moved);
    return wayLeft(feet) <= stopDistance + kArrived ? Step::Arrived : Step::Walking;
}

}  // namespace engine
