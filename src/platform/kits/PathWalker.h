#pragma once
// PathWalker: an enemy's way to a goal over the active level's navigation
// mesh (NavMeshSurface::active), walked corner to corner. The kit's enemies
// own one each and call walk once per frame they move.
//
// Plans: on the first walk, when the goal has moved more than kReplanDistance
// from the goal of the path in hand, and when the path is kReplanSeconds old
// (scaled seconds walked). A failed plan is tried again only after
// kReplanSeconds too, so nobody asks for a path every frame.
//
// Height: the node keeps the height above the ground it had when it first
// planned (the centre of a body over its feet) and follows the ground as it
// walks: up ramps, onto roofs. The mesh says roughly where the surface is; a
// short ray down onto the level's boxes says exactly.
//
// No path (the goal shut in, either end off the mesh): the node stands.
// No mesh at all (a scene without a level): the old straight walk on the
// plane, height fixed.
//
// Units: metres, metres per second, scaled seconds.

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class NavMesh;
class SceneNode;

class PathWalker {
public:
    static constexpr float kReplanDistance = 1.0f;
    static constexpr float kReplanSeconds = 1.5f;

    PathWalker() = default;
    // A copy (an instantiated enemy) stands somewhere else: it starts with no path.
    PathWalker(const PathWalker&) {}
    PathWalker& operator=(const PathWalker& other) {
        if (this != &other) *this = PathWalker();
        return *this;
    }
    PathWalker(PathWalker&&) = default;
    PathWalker& operator=(PathWalker&&) = default;

    enum class Step {
        Walking,
        Arrived,  // within the stop distance of the goal, along the way
        NoPath,   // stood still
    };

    // Moves the node at most speed * seconds along its way to `goal`,
    // stopping when `stopDistance` of the way is left.
    Step walk(SceneNode& node, const glm::vec3& goal, float speed, float seconds, float stopDistance);

    // Where the node is heading now: the next corner (the goal without a mesh).
    const glm::vec3& heading() const { return heading_; }
    // Drops the path: the next walk plans afresh.
    void forget() { plannedOn_ = nullptr; }
    // Paths asked of the mesh so far.
    int plans() const { return plans_; }

    // The walkable point nearest `point` within `reach` metres, or `point`
    // itself where there is no mesh. False when the mesh has none in reach.
    static bool walkablePoint(const glm::vec3& point, float reach, glm::vec3& out);

private:
    bool needsPlan(const NavMesh& mesh, const glm::vec3& goal) const;
    void plan(SceneNode& node, const NavMesh& mesh, const glm::vec3& from, const glm::vec3& goal);
    float wayLeft(const glm::vec3& at) const;

    const NavMesh* plannedOn_ = nullptr;
    std::vector<glm::vec3> corners_;  // feet, on the mesh
    std::size_t next_ = 0;            // the corner walked towards
    glm::vec3 plannedGoal_{0.0f};
    glm::vec3 heading_{0.0f};
    float pathAge_ = 0.0f;
    float centreHeight_ = 0.0f;
    bool heightKnown_ = false;
    bool found_ = false;
    int plans_ = 0;
};

}  // namespace engine
