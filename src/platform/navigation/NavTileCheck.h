#pragma once
// Whether bytes are a Detour tile that NavMesh can hand to Detour without
// reading past them: Detour trusts its tile's header and indices, so data
// from disk is checked here first. Used by NavMesh::load only.

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// True when `data` is one whole tile of the kind NavMesh builds (Detour's
// magic and version, every table as large as its count says and together
// exactly the size, every vertex, neighbour, detail and tree index inside
// its table, no off-mesh links). Otherwise false with `error` set.
bool checkTileData(std::span<const std::uint8_t> data, std::string& error);

}  // namespace engine
