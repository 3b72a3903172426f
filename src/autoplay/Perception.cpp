/*
 * Decides which enemies are seen from a pair of eyes and keeps a list of where they last stood.
 * lookAround() gathers the tagged enemies still standing and tries a few points of each body,
 * first against the view by plain geometry, then by a ray through the physics world. Its sightings
 * are meant for Memory::saw(), which refreshes one entry per enemy and drops the stale ones.
 * forgetFallen() applies the same sight test to enemies no longer standing, so a death is learned
 * only by seeing it.
 */
#include "autoplay/Perception.h"

#include "level/EnemyLeft.h"
#include "level/MissionAI.h"
#include "platform/core/World.h"
#include "platform/kits/Damage.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace engine;

namespace autoplay {

namespace {

// Looks at direct children only; a tagged node deeper in the hierarchy does not count.
bool marked(const SceneNode& enemy) {
    for (const SceneNode* child : enemy.children())
        if (child->tag() == MissionAI::kSoldierTag) return true;
    return false;
}

// The ray from the eyes reaches the enemy's own body first.
bool inSight(World& world, const glm::vec3& from, const glm::vec3& to, const SceneNode& enemy) {
    RaycastHit hit;
    // Just past the point, so the body itself is what the ray meets.
    constexpr float kPastThePoint = 0.5f;  // metres
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    // A point at the eyes themselves gives no direction to cast along, so it counts as seen and
    // the division below never meets a zero length.
    if (length <= 0.0f) return true;
    if (!world.physics().raycast(from, along / length, length + kPastThePoint, hit)) return false;
    // The collider met may sit on a child node of the enemy, so descendants count as the enemy
    // too; a wall or another enemy in front gives a different node and fails.
    const SceneNode* struck = hit.node;
    return struck && (struck == &enemy || struck->isDescendantOf(enemy));
}

// The chest, the head, then either side: the first part of the body in view and in sight.
std::optional<glm::vec3> partInSight(World& world, const SceneNode& eyes, const Camera& camera, const SceneNode& enemy,
                                     const ViewSettings& view) {
    const glm::vec3 from = eyes.position();
    // The cross product with up is level and square to the line of sight. It vanishes when the
    // enemy is straight above or below the eyes; the side points then fall back onto the chest.
    glm::vec3 side = glm::cross(enemy.position() - from, glm::vec3(0.0f, 1.0f, 0.0f));
    side = glm::length(side) > 0.0f ? glm::normalize(side) * kSideReach : glm::vec3(0.0f);
    const glm::vec3 chest = enemy.position() + glm::vec3(0.0f, kChestLift, 0.0f);
    // The order sets the aim point, since the first point to pass is returned. The view test runs
    // first and spares a ray for points outside the view.
    for (const glm::vec3& point : {chest, enemy.position() + glm::vec3(0.0f, kHeadLift, 0.0f), chest + side, chest - side})
        if (insideView(eyes, camera, point, view) && inSight(world, from, point, enemy)) return point;
    return std::nullopt;
}

}  // namespace

bool insideView(const SceneNode& eyes, const Camera& camera, const glm::vec3& point, const ViewSettings& view) {
    // Undoing the eyes' rotation puts the point in their own space, where ahead is negative z.
    const glm::vec3 local = glm::inverse(eyes.rotation()) * (point - eyes.position());
    const float ahead = -local.z;
    if (ahead < camera.nearClipPlane || glm::length(local) > camera.farClipPlane) return false;
    // Half the view's height one metre ahead. With 60 degrees and a 16:9 aspect, a point 10 m
    // ahead passes up to about 5.8 m above or below the axis and 10.3 m to either side.
    const float halfHeight = std::tan(glm::radians(view.fieldOfView.value_or(camera.fieldOfView)) * 0.5f);
    const float halfWidth = halfHeight * view.aspect;
    return std::abs(local.y) <= ahead * halfHeight && std::abs(local.x) <= ahead * halfWidth;
}

std::vector<Sighting> lookAround(World& world, const SceneNode& eyes, const Camera& camera, const ViewSettings& view) {
    std::vector<Sighting> seen;
    const glm::vec3 from = eyes.position();
    for (SceneNode* enemy : world.findAllByTag(EnemyLeft::kEnemyTag)) {
        // Fallen enemies are left out here, so their memory entries are not refreshed and can only
        // age or be forgotten.
        if (!enemyStanding(*enemy)) continue;
        if (const auto point = partInSight(world, eyes, camera, *enemy, view))
            seen.push_back(Sighting{*enemy, *point, glm::distance(from, *point), marked(*enemy)});
    }
    std::sort(seen.begin(), seen.end(), [](const Sighting& a, const Sighting& b) { return a.distance < b.distance; });
    return seen;
}

void Memory::saw(const std::vector<Sighting>& sightings, double now) {
    for (const Sighting& s : sightings) {
        // Entries are matched by node, not by place, so an enemy that moved updates its own entry
        // instead of gaining a second.
        auto it = std::find_if(spots_.begin(), spots_.end(),
                               [&](const Remembered& r) { return r.enemy.get() == s.enemy.get(); });
        if (it == spots_.end()) {
            spots_.push_back(Remembered{s.enemy, s.enemy->position(), now, s.target});
        } else {
            it->where = s.enemy->position();
            it->when = now;
        }
    }
    // What happens out of sight is not known: a spot goes only with age, or
    // with the enemy's node itself.
    std::erase_if(spots_, [now](const Remembered& r) { return !r.enemy || now - r.when > kMemoryKeptSeconds; });
}

// The result points into spots_, so use it before the next call that adds or removes entries. Null
// means nothing recent enough is remembered.
const Remembered* Memory::latest(double now, double maxAge) const {
    const Remembered* best = nullptr;
    for (const Remembered& r : spots_) {
        if (!r.enemy || now - r.when > maxAge) continue;
        if (!best || r.when > best->when) best = &r;
    }
    return best;
}

void Memory::forgetFallen(World& world, const SceneNode& eyes, const Camera& camera, const ViewSettings& view) {
    std::erase_if(spots_, [&](const Remembered& r) {
        // Entries for standing enemies stay, and so do those whose node is inactive, as there is
        // no body to be seen.
        if (!r.enemy || enemyStanding(*r.enemy) || !r.enemy->activeInHierarchy()) return false;
        // Seen fallen as it is seen standing: a head over a crate will do.
        return partInSight(world, eyes, camera, *r.enemy, view).has_value();
    });
}

void Memory::forget(const SceneNode* enemy) {
    std::erase_if(spots_, [enemy](const Remembered& r) { return r.enemy.get() == enemy; });
}

// Asking for a maxAge above kMemoryKeptSeconds gains little, since saw() has already dropped older
// entries.
std::vector<glm::vec3> Memory::spots(double now, double maxAge, bool targetsOnly) const {
    std::vector<glm::vec3> out;
    for (const Remembered& r : spots_)
        if (now - r.when <= maxAge && (r.target || !targetsOnly)) out.push_back(r.where);
    return out;
}

}  // namespace autoplay
