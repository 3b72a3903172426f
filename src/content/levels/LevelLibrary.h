#pragma once
// The thirty levels, read from the data directory once per process.
//
// The data directory: $FPS_DATA_DIR when set, else the source tree's data/
// (compiled in), so the program in the build tree and the tests find it
// without being installed. Level N is levels/levelNN.json under it.
//
// levelLibrary() reads and checks every file on first use and throws
// LevelDataError for the first fault (file, field, what is wrong); the
// runner calls it before the first scene so a bad file stops the start.

#include "content/levels/LevelData.h"
#include "content/levels/LevelFile.h"

#include <array>
#include <filesystem>

namespace content {

inline constexpr int kLevelCount = 30;

std::filesystem::path dataDirectory();
std::filesystem::path levelFilePath(const std::filesystem::path& dataDir, int number);

// Reads and checks levels 1..30 from `dataDir`.
std::array<LevelData, kLevelCount> loadLevels(const std::filesystem::path& dataDir);

// Element k is level k + 1.
const std::array<LevelData, kLevelCount>& levelLibrary();

}  // namespace content
