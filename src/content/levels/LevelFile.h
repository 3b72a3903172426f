#pragma once
// Reading one level file (JSON). Every field is checked as it is read:
// a wrong type, a missing or unknown key, a value out of range. The first
// fault throws LevelDataError naming the file, the field and the fault;
// nothing half-read is ever returned, and nothing else is ever thrown
// (not even running out of memory).
//
// Limits, so a damaged or hostile file cannot stall or exhaust the game:
// only a regular file (a link to one is fine) is read, of at most
// kMaxLevelFileBytes; no key twice in one object; lists and texts are capped
// below (far above anything a level needs).

#include "content/levels/LevelData.h"

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace content {

inline constexpr std::size_t kMaxLevelFileBytes = 1024 * 1024;
inline constexpr std::size_t kMaxLevelFileDepth = 16;  // objects and lists inside each other
inline constexpr std::size_t kMaxTextLength = 1000;    // bytes of a title, briefing or name
inline constexpr std::size_t kMaxPieces = 500;         // geometry, and debris
inline constexpr std::size_t kMaxEnemies = 100;        // the most the kill target can ask for
inline constexpr std::size_t kMaxPatrolPoints = 64;    // per enemy
inline constexpr std::size_t kMaxPickups = 100;
inline constexpr std::size_t kMaxDeathVolumes = 100;

class LevelDataError : public std::runtime_error {
public:
    LevelDataError(const std::string& file, const std::string& field, const std::string& what);
    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }

private:
    std::string file_;
    std::string field_;
};

LevelData readLevelFile(const std::filesystem::path& path);
// The same from text in memory; `file` names it in messages.
LevelData parseLevel(std::string_view text, const std::string& file);

}  // namespace content
