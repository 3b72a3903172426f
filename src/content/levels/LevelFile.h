#pragma once
// Reading one level file (JSON). Every field is checked as it is read:
// a wrong type, a missing or unknown key, a value out of range. The first
// fault throws LevelDataError naming the file, the field and the fault;
// nothing half-read is ever returned, and nothing else is ever thrown. The
// file limits are those of every data file (content/DataFile.h); a level's
// lists are capped below, far above anything a level needs.

#include "content/DataFileError.h"
#include "content/levels/LevelData.h"

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace content {

using LevelDataError = DataFileError;

inline constexpr std::size_t kMaxPieces = 500;       // geometry, and debris
inline constexpr std::size_t kMaxEnemies = 100;      // the most the kill target can ask for
inline constexpr std::size_t kMaxPatrolPoints = 64;  // per enemy
inline constexpr std::size_t kMaxPickups = 100;
inline constexpr std::size_t kMaxDeathVolumes = 100;

LevelData readLevelFile(const std::filesystem::path& path);
// The same from text in memory; `file` names it in messages.
LevelData parseLevel(std::string_view text, const std::string& file);

}  // namespace content
