/*
 * Stores one navigation tile behind a fixed header and reads it back only for the inputs it was
 * built from. One hash serves two ends: over the build's inputs it makes the key, over the tile's
 * bytes the checksum, so a file can be told stale apart from damaged. The key passed to the writer
 * and the one passed to the loader must both come from navMeshKey. Loading runs from cheap checks
 * to costly ones and stops at the first fault, so a stale file is refused before its tile is read.
 */
#include "platform/navigation/KeptNavMesh.h"

#include <fmt/format.h>

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

constexpr std::array<char, 8> kMagic = {'F', 'P', 'S', 'N', 'A', 'V', 'K', '1'};
// A level's tile is some hundreds of kilobytes; more than this is no file of ours.
constexpr std::uint64_t kMaxTileBytes = 64ull << 20;

// Four eight-byte fields leave no padding, so every byte written has a set value. Field order and
// the machine's byte order are part of the file format.
struct FileHeader {
    std::array<char, 8> magic;
    std::uint64_t key;
    std::uint64_t tileBytes;
    std::uint64_t tileChecksum;
};
static_assert(sizeof(FileHeader) == 32, "the header is written as it lies in memory");

// FNV-1a, 64 bits: changes with any byte, and needs nothing beyond this file.
class Hash {
public:
    void add(const void* bytes, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
    }
    // Hashes the object's own bytes, so T must hold neither padding nor pointers. An array is
    // taken whole: ten floats add 40 bytes.
    template <class T>
    void add(const T& plain) {
        add(&plain, sizeof plain);
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

void addBoxes(Hash& h, const std::vector<NavBox>& boxes) {
    // The count marks where a list ends. Without it, two solids and one keep-out box would hash
    // like one solid and two keep-outs with the same numbers in the same order.
    h.add(static_cast<std::uint64_t>(boxes.size()));
    for (const NavBox& b : boxes) {
        const float f[] = {b.centre.x, b.centre.y,   b.centre.z,   b.size.x,     b.size.y,
                           b.size.z,   b.rotation.w, b.rotation.x, b.rotation.y, b.rotation.z};
        h.add(f);
    }
}

std::uint64_t checksum(std::span<const std::uint8_t> bytes) {
    Hash h;
    h.add(bytes.data(), bytes.size());
    return h.value();
}

KeptNavMesh fault(KeptMeshFault kind, std::string detail) { return {nullptr, kind, std::move(detail)}; }

}  // namespace

std::uint64_t navMeshKey(const std::vector<NavBox>& solids, const std::vector<NavBox>& keepOut,
                         const NavSettings& s) {
    Hash h;
    h.add(kNavBuildVersion);
    addBoxes(h, solids);
    addBoxes(h, keepOut);
    // A new field in NavSettings must be added here too, or changing it would still load the old
    // mesh.
    const float settings[] = {s.cellSize, s.cellHeight, s.height, s.radius, s.maxClimb, s.maxSlope};
    h.add(settings);
    return h.value();
}

bool writeKeptNavMesh(const std::filesystem::path& path, std::uint64_t key, std::span<const std::uint8_t> tileData,
                      std::string& error) {
    const FileHeader header{kMagic, key, tileData.size(), checksum(tileData)};
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(tileData.data()), static_cast<std::streamsize>(tileData.size()));
        // Closing flushes the buffer, so a failure of the last write shows in the test below, and
        // the file is shut before it is renamed.
        out.close();
        if (!out) {
            error = fmt::format("{} could not be written", partial.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        error = fmt::format("{} could not be put in place: {}", path.string(), ec.message());
        return false;
    }
    return true;
}

KeptNavMesh loadKeptNavMesh(const std::filesystem::path& path, std::uint64_t key) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fault(KeptMeshFault::Missing, "no kept mesh");
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // This also keeps the unsigned subtraction of the header's size further down from wrapping.
    if (ec || size < sizeof(FileHeader)) return fault(KeptMeshFault::Damaged, "shorter than its header");
    std::ifstream in(path, std::ios::binary);
    FileHeader header;
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header))
        return fault(KeptMeshFault::Damaged, "its header could not be read");
    if (header.magic != kMagic) return fault(KeptMeshFault::Damaged, "not a kept navigation mesh");
    if (header.key != key) return fault(KeptMeshFault::Stale, "built from other boxes or settings");
    // Both tests come before the allocation, so a bad header cannot ask for a huge buffer. A file
    // of 1032 bytes must claim exactly 1000.
    if (header.tileBytes > kMaxTileBytes || size - sizeof header != header.tileBytes)
        return fault(KeptMeshFault::Damaged,
                     fmt::format("{} bytes of mesh where the header says {}", size - sizeof header, header.tileBytes));
    std::vector<std::uint8_t> tile(static_cast<std::size_t>(header.tileBytes));
    if (!in.read(reinterpret_cast<char*>(tile.data()), static_cast<std::streamsize>(tile.size())))
        return fault(KeptMeshFault::Damaged, "its mesh could not be read");
    if (checksum(tile) != header.tileChecksum) return fault(KeptMeshFault::Damaged, "its checksum does not match");
    std::string error;
    auto mesh = NavMesh::load(tile, error);
    if (!mesh) return fault(KeptMeshFault::Damaged, error);
    return {std::move(mesh), KeptMeshFault::None, {}};
}

}  // namespace engine
