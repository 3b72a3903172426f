/*
 * Reads the level's mission into a single destination, trying the goal, then the car, then the
 * bomb's square. A bomb mission has two stages: place returns the square until the carried bomb's
 * node is gone, then the spot fleeSpot picks. That spot is stored in fleeTo_ and never picked
 * again, so the run has one steady destination and bombPlanted stays true from then on.
 */
#include "autoplay/Objective.h"

#include "autoplay/Cover.h"
#include "autoplay/Route.h"
#include "level/MissionAI.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <limits>

using namespace engine;

namespace autoplay {

namespace {

constexpr int kFleeDirections = 16;
constexpr float kCarReach = 4.0f;   // metres round the car to look for a spot beside its door
constexpr float kSpotReach = 2.0f;  // metres round a wanted spot to find the walkable one

float pathLength(const std::vector<glm::vec3>& corners) {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

}  // namespace

glm::vec3 Objective::fleeSpot(World& world, const NavMesh* mesh, const glm::vec3& feet, const glm::vec3& bomb,
                              const std::vector<glm::vec2>& threats) const {
    // The fallback, straight along x from the bomb, is returned without a mesh or when no
    // direction gives a reachable spot.
    glm::vec3 best = bomb + glm::vec3(kFleeDistance, 0.0f, 0.0f);
    if (!mesh) return best;
    float shortest = std::numeric_limits<float>::infinity();
    std::vector<glm::vec3> corners;
    for (int i = 0; i < kFleeDirections; ++i) {
        const float a = glm::radians(360.0f * static_cast<float>(i) / kFleeDirections);
        glm::vec3 spot;
        if (!mesh->nearestWalkable(bomb + kFleeDistance * glm::vec3(std::cos(a), 0.0f, std::sin(a)), kSpotReach, spot))
            continue;
        // Moving a sample onto the mesh can bring it nearer the bomb. Spots more than kSpotReach
        // short are dropped, which leaves at least 4 m beyond kBlastSafeDistance.
        if (engine::planeDistance(spot, bomb) < kFleeDistance - kSpotReach) continue;
        if (!mesh->findPath(feet, spot, corners)) continue;
        // Each threat that sees the spot adds 25 m to its cost: a 40 m run seen by two enemies
        // costs 90 and loses to a hidden one of 80 m.
        const float length =
            pathLength(corners) + kExposureCost * static_cast<float>(exposure(world, spot, threats, kThreatRange));
        if (length < shortest) {
            shortest = length;
            best = spot;
        }
    }
    return best;
}

std::optional<glm::vec3> Objective::place(World& world, const NavMesh* mesh, const glm::vec3& feet,
                                          const std::vector<glm::vec2>& threats) {
    const content::MissionSpec& m = level_.mission;
    // The goal is given by its centre, so half its height is taken off to reach the floor: centre
    // y 1 with height 2 gives 0.
    if (m.goal) return m.goal->centre - glm::vec3(0.0f, m.goal->size.y * 0.5f, 0.0f);
    if (m.car) {
        // Starts as the car's own position, which is what is returned when there is no mesh.
        glm::vec3 beside = *m.car;
        if (mesh) mesh->nearestWalkable(*m.car, kCarReach, beside);
        return beside;
    }
    if (m.bombPlace) {
        // The bomb waiting at the square's edge is gone once it is planted.
        if (!fleeTo_ && !world.findByName(MissionAI::kCarriedBombName))
            fleeTo_ = fleeSpot(world, mesh, feet, *m.bombPlace, threats);
        return fleeTo_ ? *fleeTo_ : *m.bombPlace;
    }
    return std::nullopt;
}

}  // namespace autoplay
