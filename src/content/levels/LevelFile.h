#pragma once
// Reading one level file (JSON). Every field is checked as it is read:
// a wrong type, a missing or unknown key, a value out of range. The first
// fault throws LevelDataError naming the file, the field and the fault;
// nothing half-read is ever returned.

#include "content/DataFileError.h"
#include "content/levels/LevelData.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace content {

using LevelDataError = DataFileError;

LevelData readLevelFile(const std::filesystem::path& path);
// The same from text in memory; `file` names it in messages.
LevelData parseLevel(std::string_view text, const std::string& file);

}  // namespace content
