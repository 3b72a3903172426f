/*
 * Finds the data directory, reads and checks every level file in number order, and keeps the
 * result for the life of the process. The first fault leaves by exception, so callers get the
 * whole array or nothing.
 */
#include "content/levels/LevelLibrary.h"

#include "content/levels/LevelChecks.h"

#include <fmt/format.h>

#include <cstdlib>
#include <memory>

namespace content {

std::filesystem::path dataDirectory() {
    if (const char* dir = std::getenv("FPS_DATA_DIR"); dir && *dir) return dir;
    return FPS_SOURCE_DATA_DIR;
}

std::filesystem::path levelFilePath(const std::filesystem::path& dataDir, int number) {
    return dataDir / "levels" / fmt::format("level{:02}.json", number);
}

std::array<LevelData, kLevelCount> loadLevels(const std::filesystem::path& dataDir) {
    std::array<LevelData, kLevelCount> levels;
    for (int n = 1; n <= kLevelCount; ++n) {
        LevelData level = readLevelFile(levelFilePath(dataDir, n));
        // Catches a file copied or renamed without its number changed, since array positions come
        // from the loop and not from the file.
        if (level.number != n) throw LevelDataError(level.file, "number", fmt::format("is {}, the file is level {}", level.number, n));
        checkLevel(level);
        levels[static_cast<std::size_t>(n - 1)] = std::move(level);
    }
    return levels;
}

const std::array<LevelData, kLevelCount>& levelLibrary() {
    // Loaded once; a failed load throws again on the next call.
    static std::unique_ptr<const std::array<LevelData, kLevelCount>> library;
    if (!library) library = std::make_unique<const std::array<LevelData, kLevelCount>>(loadLevels(dataDirectory()));
    return *library;
}

}  // namespace content
