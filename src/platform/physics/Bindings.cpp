/*
 * Turns collider settings and node transforms into Bullet shapes and poses, and records a node's
 * chain of parents so that a later change of parent can be noticed. Scale goes into the dimensions
 * makeShape builds from, because the pose placementOf returns carries only rotation and position.
 */
#include "platform/physics/Bindings.h"

#include "platform/core/SceneNode.h"

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include <algorithm>

namespace engine {

namespace {
// Bullet misbehaves on degenerate shapes; a millimetre is below anything a level needs.
constexpr float kMinExtent = 0.001f;
constexpr float kDefaultMargin = 0.04f;
}  // namespace

bool sameAncestry(const SceneNode& node, const Ancestry& seen) {
    std::size_t i = 0;
    for (const SceneNode* n = &node; n; n = n->parent(), ++i)
        if (i >= seen.size() || seen[i] != n) return false;
    // Entries left over mean the chain got shorter: a record of three nodes against a walk of two
    // gives false. An empty record matches no node.
    return i == seen.size();
}

void recordAncestry(const SceneNode& node, Ancestry& seen) {
    seen.clear();
    for (const SceneNode* n = &node; n; n = n->parent()) seen.push_back(n);
}

NodePlacement placementOf(const Collider& collider) {
    const SceneNode& node = collider.node();
    const glm::mat4 m = node.localToWorld();
    const glm::vec3 centre = glm::vec3(m * glm::vec4(collider.center(), 1.0f));
    return {{glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))},
            bt::toBt(centre, node.rotation())};
}

std::unique_ptr<btCollisionShape> makeShape(Collider::Shape shape, const glm::vec3& dimensions,
                                            const glm::vec3& scale) {
    const glm::vec3 s = glm::abs(scale);
    const glm::vec3 d = glm::abs(dimensions);
    switch (shape) {
        case Collider::Shape::Box: {
            const glm::vec3 half = glm::max(d * s * 0.5f, glm::vec3(kMinExtent));
            // A box 0.02 m thick has a half extent of 0.01, so its margin becomes 0.005 instead of
            // 0.04.
            auto box = std::make_unique<btBoxShape>(bt::toBt(half));
            // The margin lies inside a box; keep it from swallowing a thin one.
            box->setMargin(std::min(kDefaultMargin, 0.5f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case Collider::Shape::Sphere:
            return std::make_unique<btSphereShape>(std::max(d.x * std::max({s.x, s.y, s.z}), kMinExtent));
        case Collider::Shape::Capsule: {
            const float radius = std::max(d.x * std::max(s.x, s.z), kMinExtent);
            // Bullet's capsule height leaves out the caps: radius 0.5 and height 2 give 1, and
            // height 0.8 gives 0, a sphere.
            const float ends = std::max(d.y * s.y - 2.0f * radius, 0.0f);
            return std::make_unique<btCapsuleShape>(radius, ends);
        }
    }
    return nullptr;
}

}  // namespace engine
