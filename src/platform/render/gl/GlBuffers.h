#pragma once
// GL buffers both the world and the model passes keep: a static mesh (its
// vertex array, vertex and index buffers) and a stream buffer refilled each
// frame. Types are GL's, spelled as plain integers so this header needs no GL
// include. Needs the context current.

#include "platform/render/gl/GlState.h"

#include <cstddef>
#include <cstdint>

namespace engine::render::gl {

struct GlMesh {
    unsigned vao = 0, vertices = 0, indices = 0;
    int indexCount = 0;
};

// A new mesh with its data uploaded, its vertex array left bound so the
// caller describes the vertex layout next.
GlMesh uploadMesh(GlState& state, const void* vertices, std::size_t vertexBytes, const std::uint32_t* indices,
                  std::size_t indexCount);
void deleteMesh(GlMesh& mesh);

// Fresh storage each frame (the driver may still read last frame's), grown
// to the largest fill so far, then one upload. An element buffer belongs to
// the bound vertex array.
void fillStreamBuffer(GlState& state, unsigned target, unsigned buffer, std::size_t& capacity, const void* data,
                      std::size_t bytes);

}  // namespace engine::render::gl
