#pragma once
// A navigation mesh built once and kept on disk, so a level's start loads it
// instead of building it again. The file holds the tile data of
// NavMesh::buildTileData under a key made from everything the build reads
// (the boxes, the settings, kNavBuildVersion); a file whose key differs is
// stale and left alone. Nothing in a file is trusted: its size, magic, key
// and checksum are checked, then the tile itself (NavMesh::load), and any
// fault means the caller builds afresh.

#include "platform/navigation/NavMesh.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Raise when the build makes another mesh of the same boxes and settings
// (a constant of the build changed), so every kept mesh goes stale.
inline constexpr std::uint32_t kNavBuildVersion = 1;

std::uint64_t navMeshKey(const std::vector<NavBox>& solids, const std::vector<NavBox>& keepOut,
                         const NavSettings& settings);

// Writes beside `path` first and renames, so a reader never sees half a file.
bool writeKeptNavMesh(const std::filesystem::path& path, std::uint64_t key, std::span<const std::uint8_t> tileData,
                      std::string& error);

enum class KeptMeshFault { None, Missing, Stale, Damaged };

struct KeptNavMesh {
    std::unique_ptr<NavMesh> mesh;  // null unless fault is None
    KeptMeshFault fault = KeptMeshFault::None;
    std::string detail;  // what was wrong, for the log
};

KeptNavMesh loadKeptNavMesh(const std::filesystem::path& path, std::uint64_t key);

}  // namespace engine
