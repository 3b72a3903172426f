/*
 * Finds where a standing player can be seen from and where not, by casting lines through the
 * physics world. inLineOfFire is the test the other two share: exposure counts how many enemies
 * pass it for one spot, and coverFrom looks for a spot that fails it. That search samples rings
 * round the player, moves each sample onto the mesh and keeps the one with the shortest walk.
 * Nothing is kept between calls.
 */
#include "autoplay/Cover.h"

#include "autoplay/Route.h"
#include "level/EnemyLeft.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <limits>

using namespace engine;

namespace autoplay {

namespace {

constexpr int kCoverDirections = 12;
constexpr float kCoverRings[] = {2.5f, 4.5f, kCoverSearch};  // metres out from the player
constexpr float kCoverSnap = 1.0f;  // metres round a sampled point to its walkable spot

}  // namespace

bool inLineOfFire(World& world, const glm::vec3& spot, const glm::vec3& enemy) {
    const glm::vec3 eyes = spot + glm::vec3(0.0f, kStandingEyes, 0.0f);
    const glm::vec3 chest = enemy + glm::vec3(0.0f, kEnemyChest, 0.0f);
    RaycastHit hit;
    // A clear line counts as seen, and so does one that hits a node tagged as an enemy; any other
    // hit, even one without a node, counts as hidden.
    return !world.physics().linecast(eyes, chest, hit) || (hit.node && hit.node->tag() == EnemyLeft::kEnemyTag);
}

int exposure(World& world, const glm::vec3& spot, const std::vector<glm::vec2>& enemies, float range) {
    int seen = 0;
    for (const glm::vec2& e : enemies) {
        // Enemies come as x and z only (e.y is the level's z), so each is taken to stand at the
        // spot's own height.
        const glm::vec3 feet{e.x, spot.y, e.y};
        if (engine::planeDistance(spot, feet) <= range && inLineOfFire(world, spot, feet)) ++seen;
    }
    return seen;
}

std::optional<glm::vec3> coverFrom(World& world, const NavMesh& mesh, const glm::vec3& feet, const glm::vec3& enemy) {
    std::optional<glm::vec3> best;
    float shortest = std::numeric_limits<float>::infinity();
    std::vector<glm::vec3> corners;
    for (float ring : kCoverRings) {
        for (int i = 0; i < kCoverDirections; ++i) {
            // Twelve directions are 30 degrees apart: i = 3 gives 90 degrees, straight along z.
            const float a = glm::radians(360.0f * static_cast<float>(i) / kCoverDirections);
            glm::vec3 spot;
            if (!mesh.nearestWalkable(feet + ring * glm::vec3(std::cos(a), 0.0f, std::sin(a)), kCoverSnap, spot))
                continue;
            if (inLineOfFire(world, spot, enemy) || !mesh.findPath(feet, spot, corners)) continue;
            float length = 0.0f;
            for (std::size_t k = 1; k < corners.size(); ++k) length += glm::distance(corners[k - 1], corners[k]);
            // A spot close by in a straight line can be a long walk round a wall, so paths over 12
            // m (twice kCoverSearch) are refused.
            if (length < shortest && length <= 2.0f * kCoverSearch) {
                shortest = length;
                best = spot;
            }
        }
        if (best) break;  // the nearest ring with cover will do
    }
    return best;
}

}  // namespace autoplay
