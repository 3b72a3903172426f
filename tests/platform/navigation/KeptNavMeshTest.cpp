/*
 * Checks that a navigation mesh stored in a file can stand in for a fresh build, and that a file
 * which doesn't fit is refused. One fixed set of boxes gives both the tile data and the key; the
 * tests write the two together and load them back by key. Damage is made by changing bytes of a
 * good copy, first in the kept file, then in the bare tile data. The last test goes through
 * NavMeshSurface, which builds its own mesh when the file is of no use.
 */
#include "platform/navigation/KeptNavMesh.h"

#include "platform/core/SceneNode.h"
#include "platform/navigation/NavMeshSurface.h"
#include "support/TestEngine.h"

#include <recastnavigation/DetourNavMesh.h>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

using namespace engine;

namespace {

NavBox box(glm::vec3 centre, glm::vec3 size) { return {centre, size, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)}; }

// A floor with a wall across it, a raised block with a plank up to its roof,
// and a pool nobody walks into: corners, layers and a hole in one mesh.
struct Yard {
    // Tests reach into this list by position: 0 is the floor, 1 the wall, 2 the block and 3, the
    // last, the plank. Keep that order when adding boxes.
    std::vector<NavBox> solids;
    std::vector<NavBox> keepOut = {box({-8.0f, 0.5f, 8.0f}, {4.0f, 1.0f, 4.0f})};
    NavSettings settings;
    Yard() {
        // Boxes are given by centre and full size, so the floor at y = -0.1 and 0.2 high has its
        // top at y = 0. The 16 m wall reaches x = +-8 on a floor that ends at +-15, which leaves a
        // way round both ends.
        solids = {box({0.0f, -0.1f, 0.0f}, {30.0f, 0.2f, 30.0f}), box({0.0f, 1.0f, 0.0f}, {16.0f, 2.0f, 1.0f}),
                  box({8.0f, 1.5f, -8.0f}, {6.0f, 3.0f, 6.0f})};
        NavBox plank = box({2.9f, 1.35f, -8.0f}, {8.8f, 0.3f, 3.0f});
        plank.rotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(0.0f, 0.0f, 1.0f));
        solids.push_back(plank);
    }
    std::uint64_t key() const { return navMeshKey(solids, keepOut, settings); }
    std::vector<std::uint8_t> tile() const {
        std::string error;
        auto data = NavMesh::buildTileData(solids, keepOut, settings, error);
        EXPECT_FALSE(data.empty()) << error;
        return data;
    }
};

// Stream-buffer iterators keep whitespace bytes, which formatted reading would skip. A file that
// can't be opened gives an empty list.
std::vector<std::uint8_t> readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every answer a game asks of a mesh, over a grid of the yard and between
// its points, from the kept mesh and a fresh build: identical.
TEST(KeptNavMeshTest, AKeptMeshAnswersAsAFreshBuildDoes) {
    const Yard yard;
    testing_support::TempDir dir;
    const auto path = dir.path() / "yard.navmesh";
    std::string error;
    ASSERT_TRUE(writeKeptNavMesh(path, yard.key(), yard.tile(), error)) << error;
    KeptNavMesh kept = loadKeptNavMesh(path, yard.key());
    ASSERT_NE(kept.mesh, nullptr) << kept.detail;
    EXPECT_EQ(kept.fault, KeptMeshFault::None);
    auto fresh = NavMesh::build(yard.solids, yard.keepOut, yard.settings, error);
    ASSERT_NE(fresh, nullptr) << error;

    EXPECT_GT(fresh->polygonCount(), 0);
    EXPECT_EQ(kept.mesh->polygonCount(), fresh->polygonCount());
    // 15 values along each axis give 225 points. Those over the raised block (x > 5, z < -5) are
    // lifted to its roof at 3 m, the rest lie at floor height.
    std::vector<glm::vec3> points;
    for (float x = -14.0f; x <= 14.0f; x += 2.0f)
        for (float z = -14.0f; z <= 14.0f; z += 2.0f) points.push_back({x, x > 5.0f && z < -5.0f ? 3.0f : 0.0f, z});
    int paths = 0;
    for (const glm::vec3& p : points) {
        glm::vec3 a, b;
        const bool onA = kept.mesh->nearestWalkable(p, 2.0f, a);
        ASSERT_EQ(onA, fresh->nearestWalkable(p, 2.0f, b)) << p.x << "," << p.z;
        if (onA) {
            // Compared exactly, not within a tolerance: the same tile data must give the same
            // floats.
            EXPECT_EQ(a, b);
        }
        float ha = 0.0f, hb = 0.0f;
        const bool surfaceA = kept.mesh->surfaceHeight(p, ha);
        ASSERT_EQ(surfaceA, fresh->surfaceHeight(p, hb));
        if (surfaceA) {
            EXPECT_EQ(ha, hb);
        }
        std::vector<glm::vec3> wayA, wayB;
        // The goal is the point mirrored through the centre, so (-4, 0, 6) asks the way to (4, 0,
        // -6) and the wall along z = 0 lies between.
        const glm::vec3 across{-p.x, 0.0f, -p.z};
        const bool reached = kept.mesh->findPath(p, across, wayA);
        EXPECT_EQ(reached, fresh->findPath(p, across, wayB));
        EXPECT_EQ(wayA, wayB);
        paths += reached;
    }
    // 225 / 2 = 112, so at least 113 paths must be found; without this, two meshes that both found
    // nothing would pass.
    EXPECT_GT(paths, static_cast<int>(points.size()) / 2) << "most of the yard is walkable";
}

// The kept file as it lies on disk, then spoilt one way per case: each is
// passed over for what it is, never loaded.
TEST(KeptNavMeshTest, AMissingStaleOrDamagedFileIsPassedOver) {
    const Yard yard;
    testing_support::TempDir dir;
    const auto good = dir.path() / "good.navmesh";
    std::string error;
    ASSERT_TRUE(writeKeptNavMesh(good, yard.key(), yard.tile(), error)) << error;
    const std::vector<std::uint8_t> bytes = readAll(good);
    // The offsets in the cases rest on this: byte 31 is the last of the checksum and the mesh
    // starts at byte 32.
    constexpr std::size_t kHeader = 32;  // magic, key, size, checksum
    ASSERT_GT(bytes.size(), kHeader);

    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;  // null: no file at all
        std::uint64_t key;
        KeptMeshFault fault;
    };
    // Flipping the key's lowest bit leaves the file whole but asks for other input, which keeps
    // Stale apart from Damaged. In the cases cut or grown past the header, the header still states
    // the old size, so even one byte less or more has to be noticed. A changed byte in the mesh or
    // the checksum keeps the size right, so the checksum has to give it away.
    const Case cases[] = {
        {"no file", nullptr, yard.key(), KeptMeshFault::Missing},
        {"built from other boxes", [](auto&) {}, yard.key() ^ 1, KeptMeshFault::Stale},
        {"empty", [](auto& b) { b.clear(); }, yard.key(), KeptMeshFault::Damaged},
        {"cut inside its header", [](auto& b) { b.resize(kHeader / 2); }, yard.key(), KeptMeshFault::Damaged},
        {"its header alone", [](auto& b) { b.resize(kHeader); }, yard.key(), KeptMeshFault::Damaged},
        {"cut in the mesh", [](auto& b) { b.resize(kHeader + (b.size() - kHeader) / 2); }, yard.key(),
         KeptMeshFault::Damaged},
        {"one byte short", [](auto& b) { b.pop_back(); }, yard.key(), KeptMeshFault::Damaged},
        {"a byte too many", [](auto& b) { b.push_back(0); }, yard.key(), KeptMeshFault::Damaged},
        {"another magic", [](auto& b) { b[0] ^= 0xff; }, yard.key(), KeptMeshFault::Damaged},
        {"a byte of the mesh changed", [](auto& b) { b[kHeader + 100] ^= 0x10; }, yard.key(), KeptMeshFault::Damaged},
        {"a byte of the checksum changed", [](auto& b) { b[kHeader - 1] ^= 0x01; }, yard.key(),
         KeptMeshFault::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = dir.path() / "case.navmesh";
        // The file is removed first, as the case without a spoil function must find none.
        std::filesystem::remove(path);
        if (c.spoil) {
            std::vector<std::uint8_t> spoilt = bytes;
            c.spoil(spoilt);
            writeAll(path, spoilt);
        }
        const KeptNavMesh kept = loadKeptNavMesh(path, c.key);
        EXPECT_EQ(kept.mesh, nullptr);
        EXPECT_EQ(kept.fault, c.fault) << kept.detail;
        EXPECT_FALSE(kept.detail.empty());
    }
    EXPECT_NE(loadKeptNavMesh(good, yard.key()).mesh, nullptr) << "the good file itself loads";
}

// Detour reads its tile through the header's counts and the indices inside
// without checking them; damaged tile data handed straight to NavMesh::load
// must be refused, not read past (the sanitizer build would catch a read).
TEST(KeptNavMeshTest, DamagedTileDataIsRefusedBeforeDetourReadsIt) {
    const Yard yard;
    const std::vector<std::uint8_t> tile = yard.tile();
    dtMeshHeader header;
    std::memcpy(&header, tile.data(), sizeof header);
    // Rounds up to a multiple of 4, as Detour does for its sections: 13 becomes 16 and 16 stays.
    auto pad = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
    // The sections follow in Detour's own order: header, vertices, polygons, links, detail meshes,
    // detail vertices, detail triangles, tree. A vertex is three floats, 12 bytes, and a detail
    // triangle 4 bytes. Each offset adds up the padded sizes before it, so a case can patch the
    // first entry of a section.
    const std::size_t polysAt = pad(sizeof(dtMeshHeader)) + pad(12 * std::size_t(header.vertCount));
    const std::size_t detailsAt = polysAt + pad(sizeof(dtPoly) * header.polyCount) +
                                  pad(sizeof(dtLink) * header.maxLinkCount);
    const std::size_t trisAt = detailsAt + pad(sizeof(dtPolyDetail) * header.detailMeshCount) +
                               pad(12 * std::size_t(header.detailVertCount));
    const std::size_t treeAt = trisAt + pad(4 * std::size_t(header.detailTriCount));
    // The two tree cases overwrite the first node, so there has to be a tree.
    ASSERT_GT(header.bvNodeCount, 1);

    // Offset and value are captured by copy, because the returned function runs long after this
    // call has ended.
    auto headerField = [](std::size_t offset, int value) {
        return [offset, value](std::vector<std::uint8_t>& b) { std::memcpy(b.data() + offset, &value, sizeof value); };
    };
    auto poly = [polysAt](std::function<void(dtPoly&)> change) {
        return [polysAt, change](std::vector<std::uint8_t>& b) {
            dtPoly p;
            std::memcpy(&p, b.data() + polysAt, sizeof p);
            change(p);
            std::memcpy(b.data() + polysAt, &p, sizeof p);
        };
    };
    const int vertCount = header.vertCount;
    const int polyCount = header.polyCount;
    const int nodes = header.bvNodeCount;
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    // Vertices run from 0 to vertCount - 1, so vertCount itself is one too far. Detour numbers
    // neighbours from 1, with 0 for none, so polyCount is still valid there and polyCount + 1 is
    // not. The length cases differ by 4, a multiple of the padding, so alignment alone doesn't
    // give them away.
    const Case cases[] = {
        {"shorter than a header", [](auto& b) { b.resize(sizeof(dtMeshHeader) - 4); }},
        {"cut short", [](auto& b) { b.resize(b.size() - 4); }},
        {"longer than its counts", [](auto& b) { b.resize(b.size() + 4); }},
        {"not Detour's magic", headerField(offsetof(dtMeshHeader, magic), 0x12345678)},
        {"another Detour version", headerField(offsetof(dtMeshHeader, version), DT_NAVMESH_VERSION + 1)},
        {"more polygons than the data holds", headerField(offsetof(dtMeshHeader, polyCount), polyCount + 1)},
        {"a negative count", headerField(offsetof(dtMeshHeader, detailVertCount), -1)},
        {"a corner past the vertices", poly([vertCount](dtPoly& p) { p.verts[0] = static_cast<unsigned short>(vertCount); })},
        {"a neighbour past the polygons",
         poly([polyCount](dtPoly& p) { p.neis[0] = static_cast<unsigned short>(polyCount + 1); })},
        {"more corners than a polygon has room for", poly([](dtPoly& p) { p.vertCount = DT_VERTS_PER_POLYGON + 1; })},
        {"a detail past its triangles",
         [detailsAt](auto& b) {
             dtPolyDetail d;
             std::memcpy(&d, b.data() + detailsAt, sizeof d);
             // 2^30 triangles of 4 bytes are 2^32 bytes, which is 0 in 32-bit arithmetic, so a
             // range check in bytes of that width would not notice.
             d.triBase = 1u << 30;
             std::memcpy(b.data() + detailsAt, &d, sizeof d);
         }},
        {"a detail triangle naming a point outside its polygon", [trisAt](auto& b) { b[trisAt] = 255; }},
        {"a tree node past the polygons",
         [treeAt, polyCount](auto& b) {
             dtBVNode n;
             std::memcpy(&n, b.data() + treeAt, sizeof n);
             // A leaf holds its polygon's index counted from 0, so polyCount is the first one out
             // of range.
             n.i = polyCount;
             std::memcpy(b.data() + treeAt, &n, sizeof n);
         }},
        {"a tree node skipping past the tree's end",
         [treeAt, nodes](auto& b) {
             dtBVNode n;
             std::memcpy(&n, b.data() + treeAt, sizeof n);
             // A negative value tells the search how many nodes to skip when a box is missed. From
             // the first node a skip of `nodes` lands on the end, and one more lands beyond it.
             n.i = -(nodes + 1);
             std::memcpy(b.data() + treeAt, &n, sizeof n);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> spoilt = tile;
        c.spoil(spoilt);
        std::string error;
        EXPECT_EQ(NavMesh::load(spoilt, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_NE(NavMesh::load(tile, error), nullptr) << error;
}

// The key follows everything the build reads.
TEST(KeptNavMeshTest, TheKeyChangesWithAnyBoxOrSetting) {
    const Yard yard;
    const std::uint64_t key = yard.key();
    EXPECT_EQ(key, Yard().key()) << "the same input gives the same key";
    struct Case {
        const char* what;
        std::function<void(Yard&)> change;
    };
    // Keeping a box out instead moves the plank from one list to the other: the boxes taken
    // together are the same, so the key must tell the two lists apart.
    const Case cases[] = {
        {"a box moved a millimetre", [](Yard& y) { y.solids[1].centre.x += 0.001f; }},
        {"a box turned", [](Yard& y) { y.solids[1].rotation = glm::angleAxis(0.01f, glm::vec3(0, 1, 0)); }},
        {"a box grown", [](Yard& y) { y.solids[2].size.y += 0.1f; }},
        {"a box added", [](Yard& y) { y.solids.push_back(box({5.0f, 0.5f, 5.0f}, glm::vec3(1.0f))); }},
        {"a box taken away", [](Yard& y) { y.solids.pop_back(); }},
        {"a box kept out instead", [](Yard& y) { y.keepOut.push_back(y.solids.back()); y.solids.pop_back(); }},
        {"the keep-out moved", [](Yard& y) { y.keepOut[0].centre.z -= 1.0f; }},
        {"a wider walker", [](Yard& y) { y.settings.radius += 0.1f; }},
        {"a finer grid", [](Yard& y) { y.settings.cellSize *= 0.5f; }},
        {"a steeper slope allowed", [](Yard& y) { y.settings.maxSlope += 1.0f; }},
    };
    for (const Case& c : cases) {
        // Starts from an unchanged Yard, so a key that stays equal points to the one input left
        // out.
        Yard changed;
        c.change(changed);
        EXPECT_NE(changed.key(), key) << c.what;
    }
}

class KeptNavMeshSurfaceTest : public testing_support::EngineTest {
protected:
    const Yard yard;

    // The node is switched off while the component is added and filled, so that the surface starts
    // with its boxes and path in place; added to an active node, it could start before it had
    // them. The settings stay at their defaults, as they do in `yard`; with others the stored key
    // would no longer match.
    NavMeshSurface& surface(const std::filesystem::path& kept) {
        SceneNode& root = world().createNode("Level");
        root.setActive(false);
        auto& s = root.addComponent<NavMeshSurface>();
        s.solids = yard.solids;
        s.keepOut = yard.keepOut;
        s.keptMesh = kept;
        root.setActive(true);
        return s;
    }
};

// The level's start uses a good kept mesh, and builds afresh, saying so in
// the log but not as an error, past a stale or damaged one.
TEST_F(KeptNavMeshSurfaceTest, UsesAGoodKeptMeshAndBuildsPastABadOne) {
    std::string error;
    const auto good = dir_.path() / "good.navmesh";
    ASSERT_TRUE(writeKeptNavMesh(good, yard.key(), yard.tile(), error)) << error;
    // The file is whole and only its key is one off.
    const auto stale = dir_.path() / "stale.navmesh";
    ASSERT_TRUE(writeKeptNavMesh(stale, yard.key() + 1, yard.tile(), error)) << error;
    const auto cut = dir_.path() / "cut.navmesh";
    std::vector<std::uint8_t> bytes = readAll(good);
    bytes.resize(bytes.size() - 8);
    writeAll(cut, bytes);
    const int polygons = NavMesh::build(yard.solids, yard.keepOut, yard.settings, error)->polygonCount();

    struct Case {
        const char* what;
        std::filesystem::path kept;
        bool used;
        bool logged;
    };
    // A missing file is an ordinary state and logs nothing, as does an empty path; a file that is
    // there but can't be used is reported.
    const Case cases[] = {
        {"good", good, true, false},
        {"stale", stale, false, true},
        {"truncated", cut, false, true},
        {"missing", dir_.path() / "none.navmesh", false, false},
        {"none asked for", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logged().clear();
        NavMeshSurface& s = surface(c.kept);
        ASSERT_NE(s.mesh(), nullptr);
        EXPECT_EQ(s.mesh()->polygonCount(), polygons);
        EXPECT_EQ(s.keptMeshUsed(), c.used);
        EXPECT_EQ(NavMeshSurface::activeMesh(), s.mesh());
        // Both phrases must stand in one Info line, so rewording the surface's log message means
        // changing this search.
        const bool passedOver = std::any_of(logged().lines().begin(), logged().lines().end(), [](const LogLine& l) {
            return l.level == LogLevel::Info && l.text.find("kept navigation mesh") != std::string::npos &&
                   l.text.find("passed over") != std::string::npos;
        });
        EXPECT_EQ(passedOver, c.logged);
        EXPECT_TRUE(logged().errors().empty());
    }
}

}  // namespace
