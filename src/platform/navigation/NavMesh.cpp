/*
 * Turns boxes into a walkable polygon mesh with Recast and answers path queries on it with Detour.
 * The boxes become triangles, then a voxel grid, then polygons packed into one tile of bytes; a
 * fresh build and a kept tile both go through load, so both pass the same check. Every query first
 * snaps its points to the mesh and reports false when nothing walkable is near. The query methods
 * are const but share one Detour query object with its scratch nodes, so calls on the same mesh
 * must not overlap between threads.
 */
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavTileCheck.h"

#include <Recast.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// No more than Detour's own limit of corners per polygon. This and the constants down to
// kDetailErrorCells shape the tile without being part of navMeshKey, so a change to one calls for
// a new kNavBuildVersion.
constexpr int kMaxVertsPerPoly = 6;
constexpr float kMaxEdgeLength = 12.0f;        // metres
constexpr float kMaxSimplification = 1.3f;     // cells
// In grid cells: at the default 0.25 m cell, 64 cells are 4 square metres. Isolated patches
// smaller than this are dropped.
constexpr int kMinRegionCells = 8 * 8;
// Regions below this size are joined to a neighbour where possible; 400 cells are 25 square metres
// at the default cell size.
constexpr int kMergeRegionCells = 20 * 20;
constexpr float kDetailSampleCells = 6.0f;
constexpr float kDetailErrorCells = 1.0f;
// The search's node pool. A search that runs out of nodes ends in a partial path, which findPath
// reports as false.
constexpr int kMaxQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;
// Stored in the tile's polygons by the build and demanded by the filter in load. If the two
// differed, no polygon would pass the filter, so kept tiles must be rebuilt when it changes.
constexpr unsigned short kWalkFlag = 1;
constexpr float kReachedTolerance = 0.5f;  // metres between the path's end and the goal's walkable point

// Both libraries allocate with their own functions, so each object must go back through its
// matching free call and not through delete. The pointer's type picks the overload.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
template <class T>
using Owned = std::unique_ptr<T, RecastDeleter>;

// Eight corners and twelve outward-wound triangles per box.
void appendBox(const NavBox& box, std::vector<float>& verts, std::vector<int>& tris) {
    // Indexes count on from the vertices already there: the third box starts at 16.
    const int base = static_cast<int>(verts.size() / 3);
    const glm::vec3 h = box.size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the side on x, y and z, so corner 5 is (+x, -y, +z). The
        // face table relies on this numbering.
        const glm::vec3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        const glm::vec3 p = box.centre + box.rotation * corner;
        verts.insert(verts.end(), {p.x, p.y, p.z});
    }
    // The winding matters: Recast judges slope by the triangle's normal, and a top face wound the
    // other way would point down and never be walkable.
    static constexpr std::array<int, 36> faces = {
        0, 4, 6, 0, 6, 2,  // -x
        1, 3, 7, 1, 7, 5,  // +x
        0, 1, 5, 0, 5, 4,  // -y
        2, 6, 7, 2, 7, 3,  // +y
        0, 2, 3, 0, 3, 1,  // -z
        4, 5, 7, 4, 7, 6,  // +z
    };
    for (int f : faces) tris.push_back(base + f);
}

}  // namespace

struct NavMesh::Detour {
    Owned<dtNavMesh> mesh;
    // Holds a plain pointer to the mesh. Declared after it, the query is destroyed first.
    Owned<dtNavMeshQuery> query;
    dtQueryFilter filter;
    int polygons = 0;
};

NavMesh::NavMesh(std::unique_ptr<Detour> detour) : dt_(std::move(detour)) {}
// Defined here because the unique_ptr needs the full Detour type to delete it, and the header only
// declares that type.
NavMesh::~NavMesh() = default;

int NavMesh::polygonCount() const { return dt_->polygons; }

std::unique_ptr<NavMesh> NavMesh::build(const std::vector<NavBox>& solids, const std::vector<NavBox>& keepOut,
                                        const NavSettings& settings, std::string& error) {
    const std::vector<std::uint8_t> data = buildTileData(solids, keepOut, settings, error);
    // An empty result is the failure signal; error has already been filled in.
    if (data.empty()) return nullptr;
    return load(data, error);
}

// Runs Recast's stages in a fixed order, each reading what the one before left: voxels, walkable
// spans, regions, contours, polygons, then the Detour tile. Any stage that fails sets error and
// returns empty, and the Owned pointers free what was built so far.
std::vector<std::uint8_t> NavMesh::buildTileData(const std::vector<NavBox>& solids, const std::vector<NavBox>& keepOut,
                                                 const NavSettings& s, std::string& error) {
    std::vector<float> verts;
    std::vector<int> tris;
    for (const NavBox& b : solids) appendBox(b, verts, tris);
    if (tris.empty()) {
        error = "no geometry";
        return {};
    }
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(tris.size() / 3);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Headroom and radius round up and climb rounds down, so the grid is never more generous than
    // the settings. With the defaults, 1.8 m of height is 18 cells, 0.45 m of climb is 4 and 0.4 m
    // of radius is 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.height / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.radius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = kMaxSimplification;
    cfg.minRegionArea = kMinRegionCells;
    cfg.mergeRegionArea = kMergeRegionCells;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    // Detail settings are in world units, unlike the cell counts above: 1.5 m between samples and
    // 0.1 m of height error by default.
    cfg.detailSampleDist = kDetailSampleCells * s.cellSize;
    cfg.detailSampleMaxError = kDetailErrorCells * s.cellHeight;
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "the height field could not be made";
        return {};
    }
    // Zero is Recast's unwalkable area. The marking below raises only triangles flat enough; at 45
    // degrees the normal's y must exceed about 0.707.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb)) {
        error = "the geometry could not be rasterised";
        return {};
    }
    // This filter can make spans walkable again, such as a low kerb, so it runs before the two
    // that take away ledges and places without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        error = "the walkable area could not be found";
        return {};
    }
    for (const NavBox& k : keepOut) {
        // The erosion above has already run and does not shrink the ground around these boxes, so
        // the walker's radius must be part of the margin. With the defaults each side grows by 1.4
        // m, horizontally only.
        const float margin = s.radius + kKeepOutMargin;
        const glm::vec3 h = k.size * 0.5f + glm::vec3(margin, 0.0f, margin);
        const glm::vec3 lo = k.centre - h;
        const glm::vec3 hi = k.centre + h;
        rcMarkBoxArea(&ctx, &lo.x, &hi.x, RC_NULL_AREA, *chf);
    }
    // Regions grow from the distance field, so it must be built first. Keep-out cells are already
    // unwalkable by now and end up in no region.
    if (!rcBuildDistanceField(&ctx, *chf) || !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "the walkable area could not be split into regions";
        return {};
    }
    Owned<rcContourSet> contours(rcAllocContourSet());
    Owned<rcPolyMesh> poly(rcAllocPolyMesh());
    Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!contours || !poly || !detail ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly) ||
        !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        error = "the walkable polygons could not be built";
        return {};
    }
    // Recast treats an empty mesh as a success, so it has to be caught here.
    if (poly->npolys == 0) {
        error = "nothing is walkable";
        return {};
    }
    // Recast leaves the flags for the caller to set, and a polygon with flag 0 would be invisible
    // to the queries.
    for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.height;
    params.walkableRadius = s.radius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "the navigation data could not be made";
        return {};
    }
    // Detour allocated the buffer, so it is copied into a vector and returned to Detour's own free
    // function.
    std::vector<std::uint8_t> tile(data, data + dataSize);
    dtFree(data);
    return tile;
}

std::unique_ptr<NavMesh> NavMesh::load(std::span<const std::uint8_t> tileData, std::string& error) {
    if (!checkTileData(tileData, error)) return nullptr;
    // Detour owns (and later frees) what it is given: its own copy.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tileData.size()), DT_ALLOC_PERM));
    if (!data) {
        error = "no memory for the navigation data";
        return nullptr;
    }
    std::memcpy(data, tileData.data(), tileData.size());
    auto detour = std::make_unique<Detour>();
    detour->mesh.reset(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh takes the buffer only when init succeeds. On failure it is
    // still ours to free; after this block the mesh frees it, which is why the later error return
    // does not.
    if (!detour->mesh || dtStatusFailed(detour->mesh->init(data, static_cast<int>(tileData.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "the navigation mesh could not be set up";
        return nullptr;
    }
    detour->query.reset(dtAllocNavMeshQuery());
    if (!detour->query || dtStatusFailed(detour->query->init(detour->mesh.get(), kMaxQueryNodes))) {
        error = "the path query could not be set up";
        return nullptr;
    }
    detour->filter.setIncludeFlags(kWalkFlag);
    // The header lies at the start of the tile, and the buffer lives as long as the mesh.
    detour->polygons = reinterpret_cast<const dtMeshHeader*>(data)->polyCount;
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(detour)));
}

bool NavMesh::nearestWalkable(const glm::vec3& point, float reach, glm::vec3& out) const {
    // Half-sizes of the search box: a reach of 3 looks 3 m to each side and 1 m up and down.
    const float extents[3] = {reach, reach / 3.0f, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    // Finding nothing is no failure to Detour, which then succeeds with a reference of 0; both
    // cases must be tested. out is left as it was.
    if (dtStatusFailed(dt_->query->findNearestPoly(&point.x, extents, &dt_->filter, &ref, nearest)) || ref == 0)
        return false;
    out = {nearest[0], nearest[1], nearest[2]};
    return true;
}

bool NavMesh::surfaceHeight(const glm::vec3& point, float& height) const {
    static constexpr float kSpot = 0.25f;  // metres on the plane: the spot itself, give or take a cell
    const float extents[3] = {kSpot, kSurfaceSearch, kSpot};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(dt_->query->findNearestPoly(&point.x, extents, &dt_->filter, &ref, nearest)) || ref == 0)
        return false;
    height = nearest[1];
    return true;
}

bool NavMesh::findPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const {
    // Cleared first, so an end off the mesh leaves the list empty, while an unreachable goal
    // leaves the partial way in it.
    corners.clear();
    static constexpr float kSnap[3] = {1.0f, 1.5f, 1.0f};  // metres around each end to look for the mesh
    dtNavMeshQuery& q = *dt_->query;
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    float start[3];
    float end[3];
    if (dtStatusFailed(q.findNearestPoly(&from.x, kSnap, &dt_->filter, &startRef, start)) || !startRef) return false;
    if (dtStatusFailed(q.findNearestPoly(&to.x, kSnap, &dt_->filter, &endRef, end)) || !endRef) return false;
    std::array<dtPolyRef, kMaxPathPolys> polys{};
    int npolys = 0;
    // Open ground all the way: the straight line. The corridor of polygons the
    // search picks can bend round a big polygon's corner where no bend is needed.
    float hit = 0.0f;
    float normal[3];
    // FLT_MAX means the ray met no wall. The ray ignores height, so the last polygon is compared
    // too: it could otherwise end on another floor above or below the goal.
    if (dtStatusSucceed(q.raycast(startRef, start, end, &dt_->filter, &hit, normal, polys.data(), &npolys,
                                  kMaxPathPolys)) &&
        hit == FLT_MAX && npolys > 0 && polys[static_cast<std::size_t>(npolys - 1)] == endRef) {
        corners = {{start[0], start[1], start[2]}, {end[0], end[1], end[2]}};
        return true;
    }
    // The ray may have written a count and polygons of its own.
    npolys = 0;
    if (dtStatusFailed(q.findPath(startRef, endRef, start, end, &dt_->filter, polys.data(), &npolys, kMaxPathPolys)) ||
        npolys == 0)
        return false;
    // A partial path stops on the polygon nearest the goal: walk there, say no.
    float goal[3] = {end[0], end[1], end[2]};
    if (polys[static_cast<std::size_t>(npolys - 1)] != endRef)
        q.closestPointOnPoly(polys[static_cast<std::size_t>(npolys - 1)], end, goal, nullptr);
    std::array<float, kMaxPathPolys * 3> straight{};
    int ncorners = 0;
    q.findStraightPath(start, goal, polys.data(), npolys, straight.data(), nullptr, nullptr, &ncorners, kMaxPathPolys);
    for (int i = 0; i < ncorners; ++i)
        corners.emplace_back(straight[static_cast<std::size_t>(3 * i)], straight[static_cast<std::size_t>(3 * i + 1)],
                             straight[static_cast<std::size_t>(3 * i + 2)]);
    // Reaching the last polygon is not enough, because the list of corners can fill up before the
    // goal; the last corner must also lie within half a metre of it.
    return !corners.empty() && polys[static_cast<std::size_t>(npolys - 1)] == endRef &&
           glm::distance(corners.back(), glm::vec3(end[0], end[1], end[2])) <= kReachedTolerance;
}

}  // namespace engine
