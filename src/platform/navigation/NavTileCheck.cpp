/*
 * Checks a serialized tile's structure before Detour is given it. The header's counts are bounded
 * first, then turned into table sizes whose sum must equal the data's size; only then are the
 * table offsets meaningful and the indexes inside the tables followed. Each step relies on the
 * ones before, so their order must stay. The first fault found ends the check and is described in
 * error.
 */
#include "platform/navigation/NavTileCheck.h"

#include <DetourNavMesh.h>

#include <fmt/format.h>

#include <cstring>
#include <vector>

namespace engine {

namespace {

// The tables of a tile in the order Detour lays them out after the header,
// each padded to four bytes.
struct Layout {
    std::size_t verts = 0, polys = 0, links = 0, detailMeshes = 0, detailVerts = 0, detailTris = 0, bvTree = 0,
                offMeshCons = 0;
};

// Rounds up to a multiple of four: 5 becomes 8, while 0 and 8 stay.
std::size_t padded(std::size_t bytes) { return (bytes + 3) & ~std::size_t{3}; }

Layout layoutOf(const dtMeshHeader& h) {
    // A negative count would turn into a huge size here, so the counts must have been checked
    // before.
    auto n = [](int count) { return static_cast<std::size_t>(count); };
    Layout l;
    l.verts = padded(sizeof(float) * 3 * n(h.vertCount));
    l.polys = padded(sizeof(dtPoly) * n(h.polyCount));
    l.links = padded(sizeof(dtLink) * n(h.maxLinkCount));
    l.detailMeshes = padded(sizeof(dtPolyDetail) * n(h.detailMeshCount));
    l.detailVerts = padded(sizeof(float) * 3 * n(h.detailVertCount));
    // Four bytes per triangle: three point indexes and one of edge flags.
    l.detailTris = padded(4 * n(h.detailTriCount));
    l.bvTree = padded(sizeof(dtBVNode) * n(h.bvNodeCount));
    l.offMeshCons = padded(sizeof(dtOffMeshConnection) * n(h.offMeshConCount));
    return l;
}

// Copies of the tables, so nothing is read through a misaligned pointer.
template <class T>
std::vector<T> table(std::span<const std::uint8_t> data, std::size_t offset, int count) {
    // Does no range check: the caller must already know that the offset and count lie inside the
    // data.
    std::vector<T> out(static_cast<std::size_t>(count));
    if (count > 0) std::memcpy(out.data(), data.data() + offset, sizeof(T) * out.size());
    return out;
}

// Each count is far below what makes the sizes overflow: a tile larger than
// this is not one of ours.
constexpr int kMaxCount = 1 << 24;

}  // namespace

bool checkTileData(std::span<const std::uint8_t> data, std::string& error) {
    const std::size_t headerSize = padded(sizeof(dtMeshHeader));
    if (data.size() < headerSize) {
        error = fmt::format("{} bytes, shorter than a tile's header", data.size());
        return false;
    }
    dtMeshHeader h;
    // Copied out for the same reason as the tables: the span's bytes need not be aligned for the
    // struct.
    std::memcpy(&h, data.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
        error = "not a navigation tile of this Detour";
        return false;
    }
    for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                      h.detailTriCount, h.bvNodeCount, h.offMeshConCount}) {
        // At the limit the vertices take 201,326,592 bytes, and four times the triangle count is
        // 67,108,864, which still fits the int used for the table copy below.
        if (count < 0 || count > kMaxCount) {
            error = fmt::format("a count of {} in the header", count);
            return false;
        }
    }
    // Detour sets up the free list of links from the last one down.
    if (h.polyCount == 0 || h.vertCount == 0 || h.maxLinkCount == 0) {
        error = "no polygons, vertices or links";
        return false;
    }
    // One detail entry per polygon lets the loop below use the same index for both tables.
    if (h.offMeshConCount != 0 || h.detailMeshCount != h.polyCount) {
        error = "off-mesh links or a detail mesh that does not match the polygons";
        return false;
    }
    const Layout l = layoutOf(h);
    const std::size_t expected = headerSize + l.verts + l.polys + l.links + l.detailMeshes + l.detailVerts +
                                 l.detailTris + l.bvTree + l.offMeshCons;
    // Equality, so leftover bytes are refused as well as missing ones.
    if (data.size() != expected) {
        error = fmt::format("{} bytes where the header's counts make {}", data.size(), expected);
        return false;
    }

    const std::size_t polysAt = headerSize + l.verts;
    // The links are stepped over unread, since Detour fills them in itself when the tile is added.
    const std::size_t detailMeshesAt = polysAt + l.polys + l.links;
    const std::size_t detailTrisAt = detailMeshesAt + l.detailMeshes + l.detailVerts;
    const std::size_t bvTreeAt = detailTrisAt + l.detailTris;
    const auto polys = table<dtPoly>(data, polysAt, h.polyCount);
    const auto details = table<dtPolyDetail>(data, detailMeshesAt, h.detailMeshCount);
    const auto tris = table<std::uint8_t>(data, detailTrisAt, 4 * h.detailTriCount);
    const auto tree = table<dtBVNode>(data, bvTreeAt, h.bvNodeCount);

    for (std::size_t p = 0; p < polys.size(); ++p) {
        const dtPoly& poly = polys[p];
        // The corner count is bounded before the loop uses it to index the polygon's fixed arrays.
        if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) {
            error = fmt::format("polygon {} is not a ground polygon of 3 to {} corners", p, DT_VERTS_PER_POLYGON);
            return false;
        }
        for (int j = 0; j < poly.vertCount; ++j) {
            const unsigned nei = poly.neis[j];
            // Neighbours are stored plus one, with 0 for none, so the polygon count itself is
            // valid: of 10 polygons, the value 10 names polygon 9. With DT_EXT_LINK set, the value
            // names a side of the tile instead.
            const bool inside = (nei & DT_EXT_LINK) ? true : nei <= static_cast<unsigned>(h.polyCount);
            if (poly.verts[j] >= h.vertCount || !inside) {
                error = fmt::format("polygon {} names a corner or neighbour outside the tile", p);
                return false;
            }
        }
        const dtPolyDetail& d = details[p];
        // Widened before adding, since a 32-bit base near its maximum could wrap to a small sum
        // and pass.
        if (std::size_t{d.vertBase} + d.vertCount > static_cast<std::size_t>(h.detailVertCount) ||
            std::size_t{d.triBase} + d.triCount > static_cast<std::size_t>(h.detailTriCount)) {
            error = fmt::format("the detail of polygon {} runs outside its tables", p);
            return false;
        }
        // Indexes below the polygon's corner count name its corners and the rest its extra detail
        // points: 4 corners and 2 extras allow 0 to 5. The fourth byte is no index and is left
        // out.
        for (unsigned t = d.triBase; t < d.triBase + d.triCount; ++t)
            for (unsigned k = 0; k < 3; ++k)
                if (tris[4 * t + k] >= poly.vertCount + d.vertCount) {
                    error = fmt::format("a detail triangle of polygon {} names a point outside it", p);
                    return false;
                }
    }
    // A leaf names its polygon; any other node says how many nodes to skip.
    for (std::size_t n = 0; n < tree.size(); ++n) {
        const long long i = tree[n].i;
        // A skip may land just past the last node, which ends the walk: in a tree of 7, node 3 may
        // hold -4 but not -5. An empty tree passes.
        const bool inside = i >= 0 ? i < h.polyCount : static_cast<long long>(n) - i <= static_cast<long long>(tree.size());
        if (!inside) {
            error = fmt::format("node {} of the polygon tree points outside it", n);
            return false;
        }
    }
    return true;
}

}  // namespace engine
