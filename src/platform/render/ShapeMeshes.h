#pragma once
// The unit meshes instances are drawn from, as plain vertex data:
// box and sphere one metre across centred on the origin, the plane one metre
// square in XZ facing +Y, the capsule one metre tall and `capsuleRatio`
// wide. Triangles wind anticlockwise seen from outside. Coarse round meshes
// have about a quarter of the vertices.

#include "platform/render/RenderFrame.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine::render {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

MeshData unitMesh(MeshKey key);

}  // namespace engine::render
