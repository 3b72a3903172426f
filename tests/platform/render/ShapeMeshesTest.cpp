/*
 * Checks the unit meshes as plain vertex and index data. One parameterised test runs over every
 * listed shape and verifies winding, normals, size and centring; a separate test compares the
 * vertex counts of a detailed and a coarse capsule.
 */
#include "platform/render/ShapeMeshes.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <ostream>

using namespace engine::render;

namespace {

struct MeshCase {
    const char* label;
    MeshKey key;
    glm::vec3 extent;  // the unit mesh's size along each axis
    friend void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.label; }
};

class UnitMeshTest : public ::testing::TestWithParam<MeshCase> {};

// Back faces are culled: a triangle wound the wrong way is a hole.
TEST_P(UnitMeshTest, TrianglesFaceOutwardAndFillTheUnitSize) {
    const MeshData m = unitMesh(GetParam().key);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        // The checked at() turns an index past the vertices into a test failure instead of a stray
        // read.
        const MeshVertex& a = m.vertices.at(m.indices[i]);
        const MeshVertex& b = m.vertices.at(m.indices[i + 1]);
        const MeshVertex& c = m.vertices.at(m.indices[i + 2]);
        // The cross product points to the side from which a, b, c run counter-clockwise. A
        // positive dot product with the summed vertex normals means that side is the outer one.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-6f) continue;  // no area: at a pole, or where a sphere's halves meet
        EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
    }
    // Starts inverted, so the first vertex replaces both bounds.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
        lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
    }
    const glm::vec3 size = hi - lo;
    // Facets may fall a little short of a round outline, never beyond it.
    for (int axis = 0; axis < 3; ++axis) {
        // For a capsule 28/64 = 0.4375 wide, the two bounds accept about 0.4156 to 0.4375. The
        // plane's zero height must stay within 1e-5.
        EXPECT_LE(size[axis], GetParam().extent[axis] + 1e-5f) << axis;
        EXPECT_GE(size[axis], GetParam().extent[axis] * 0.95f) << axis;
    }
    // The sum of opposite corners is twice the centre, so it vanishes only for a mesh centred on
    // the origin.
    EXPECT_NEAR(glm::length(lo + hi), 0.0f, 1e-5f);  // centred
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, UnitMeshTest,
    ::testing::Values(MeshCase{"box", {MeshShape::Box, 0, false}, glm::vec3(1.0f)},
                      MeshCase{"plane", {MeshShape::Plane, 0, false}, {1.0f, 0.0f, 1.0f}},
                      MeshCase{"sphere", {MeshShape::Sphere, 0, false}, glm::vec3(1.0f)},
                      MeshCase{"coarse_sphere", {MeshShape::Sphere, 0, true}, glm::vec3(1.0f)},
                      MeshCase{"enemy_capsule", {MeshShape::Capsule, 28, false}, {28.0f / 64, 1.0f, 28.0f / 64}},
                      MeshCase{"coarse_capsule", {MeshShape::Capsule, 28, true}, {28.0f / 64, 1.0f, 28.0f / 64}}),
    [](const auto& param) { return std::string(param.param.label); });

TEST(UnitMeshTest, CoarseRoundMeshesHaveAFractionOfTheVertices) {
    const MeshKey detailed{MeshShape::Capsule, 28, false}, coarse{MeshShape::Capsule, 28, true};
    // Multiplying by three demands that the coarse capsule has less than a third of the detailed
    // one's vertices.
    EXPECT_LT(unitMesh(coarse).vertices.size() * 3, unitMesh(detailed).vertices.size());
}

}  // namespace
