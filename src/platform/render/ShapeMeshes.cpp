#include "platform/render/ShapeMeshes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace engine::render {

namespace {

// Round meshes: segments around the axis and rings from pole to equator.
// Every vertex costs on a software renderer, times 512 enemies, so shapes
// small on screen take the coarse one.
struct Tessellation {
    int segments;
    int hemisphereRings;
};
constexpr Tessellation kDetailed{20, 6};
constexpr Tessellation kCoarse{10, 3};

void addQuadFace(MeshData& m, glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
    const glm::vec3 n = glm::normalize(glm::cross(u, v));
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({centre - u - v, n});
    m.vertices.push_back({centre + u - v, n});
    m.vertices.push_back({centre + u + v, n});
    m.vertices.push_back({centre - u + v, n});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

MeshData box() {
    MeshData m;
    const glm::vec3 x{0.5f, 0.0f, 0.0f}, y{0.0f, 0.5f, 0.0f}, z{0.0f, 0.0f, 0.5f};
    addQuadFace(m, x, y, z);    // +X
    addQuadFace(m, -x, z, y);   // -X
    addQuadFace(m, y, z, x);    // +Y
    addQuadFace(m, -y, x, z);   // -Y
    addQuadFace(m, z, x, y);    // +Z
    addQuadFace(m, -z, y, x);   // -Z
    return m;
}

MeshData plane() {
    MeshData m;
    addQuadFace(m, glm::vec3(0.0f), {0.0f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.0f});
    return m;
}

// Two hemispheres of `radius` whose centres sit `halfGap` above and below
// the origin, joined by a cylinder; a sphere when halfGap is 0.
MeshData roundedCylinder(float radius, float halfGap, Tessellation tess) {
    MeshData m;
    int rows = 0;
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i <= tess.hemisphereRings; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(tess.hemisphereRings);
            const float elevation = half == 0 ? glm::half_pi<float>() * (1.0f - t) : -glm::half_pi<float>() * t;
            const float centreY = half == 0 ? halfGap : -halfGap;
            for (int j = 0; j <= tess.segments; ++j) {
                const float around = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(tess.segments);
                const glm::vec3 n{std::cos(elevation) * std::cos(around), std::sin(elevation),
                                  std::cos(elevation) * std::sin(around)};
                m.vertices.push_back({n * radius + glm::vec3(0.0f, centreY, 0.0f), n});
            }
            ++rows;
        }
    }
    const int stride = tess.segments + 1;
    for (int r = 0; r + 1 < rows; ++r) {
        for (int j = 0; j < tess.segments; ++j) {
            const auto a = static_cast<std::uint32_t>(r * stride + j);
            const auto b = a + 1, c = a + stride, d = c + 1;  // a,b above c,d
            for (std::uint32_t i : {a, b, d, a, d, c}) m.indices.push_back(i);
        }
    }
    return m;
}

}  // namespace

MeshData unitMesh(MeshKey key) {
    const Tessellation tess = key.coarse ? kCoarse : kDetailed;
    switch (key.shape) {
        case MeshShape::Box: return box();
        case MeshShape::Plane: return plane();
        case MeshShape::Sphere: return roundedCylinder(0.5f, 0.0f, tess);
        case MeshShape::Capsule: {
            const float radius = 0.5f * static_cast<float>(key.capsuleRatio) / kCapsuleRatioSteps;
            return roundedCylinder(radius, 0.5f - radius, tess);
        }
    }
    return {};
}

}  // namespace engine::render
