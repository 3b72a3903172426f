#pragma once
// NavMesh: where a walker of a given size can go in a level, and the way
// there. Built once from the level's solid boxes (the ground among them) at
// load; then answers path queries from game code at any time.
//
// A walker stands on tops no steeper than maxSlope, climbs steps up to
// maxClimb, needs `height` of headroom and keeps `radius` from walls, so a
// path never cuts through cover or a building. Keep-out boxes (death
// volumes) are left out of the walkable area.
//
// Units: metres, degrees; positions are feet (on the walkable surface).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct NavBox {
    glm::vec3 centre{0.0f};
    glm::vec3 size{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Metres beyond a walker's radius that paths keep from a keep-out box: a body
// steering along a path drifts a little off it, and one brush of a death
// volume ends the level.
inline constexpr float kKeepOutMargin = 1.0f;

struct NavSettings {
    float cellSize = 0.25f;   // horizontal resolution
    float cellHeight = 0.1f;  // vertical resolution
    float height = 1.8f;
    float radius = 0.4f;
    float maxClimb = 0.45f;
    float maxSlope = 45.0f;
};

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Null with `error` set when the geometry gives no mesh.
    static std::unique_ptr<NavMesh> build(const std::vector<NavBox>& solids, const std::vector<NavBox>& keepOut,
                                          const NavSettings& settings, std::string& error);

    // The same build as Detour's tile data, to be kept on disk and loaded
    // later with load(). Empty with `error` set when the geometry gives no mesh.
    static std::vector<std::uint8_t> buildTileData(const std::vector<NavBox>& solids,
                                                   const std::vector<NavBox>& keepOut, const NavSettings& settings,
                                                   std::string& error);

    // A mesh from tile data that buildTileData made, here or in an earlier run.
    // The data is checked before Detour sees it (its header, that every count
    // fits the size, that every index stays inside its table), so damaged
    // data gives null with `error` set, never a read out of bounds.
    static std::unique_ptr<NavMesh> load(std::span<const std::uint8_t> tileData, std::string& error);

    // The nearest walkable point within `reach` metres (horizontally; a
    // third of it vertically) of `point`.
    bool nearestWalkable(const glm::vec3& point, float reach, glm::vec3& out) const;

    // The height of the walkable surface at `point`'s spot on the plane, on
    // the layer nearest `point` within kSurfaceSearch metres up or down
    // (a ramp under a walker, not the floor beneath a roof). False off the mesh.
    static constexpr float kSurfaceSearch = 1.0f;
    bool surfaceHeight(const glm::vec3& point, float& height) const;

    // The way from `from` to `to` as the corners to walk through, `from`'s
    // walkable point first and `to`'s last. False when either end is off the
    // mesh or `to` cannot be reached (then `corners` leads as near as it can).
    bool findPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const;

    // Walkable polygons in the mesh: a level with none is a build fault.
    int polygonCount() const;

private:
    struct Detour;
    explicit NavMesh(std::unique_ptr<Detour> detour);
    std::unique_ptr<Detour> dt_;
};

}  // namespace engine
