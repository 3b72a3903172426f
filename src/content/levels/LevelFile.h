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
#include <vector>

namespace content {

using LevelDataError = DataFileError;

inline constexpr std::size_t kMaxPieces = 500;       // geometry, and debris
inline constexpr std::size_t kMaxEnemies = 100;      // the most the kill target can ask for
inline constexpr std::size_t kMaxPatrolPoints = 64;  // per enemy
inline constexpr std::size_t kMaxPickups = 100;
inline constexpr std::size_t kMaxDeathVolumes = 100;

// A house's and a truck's boxes (LevelData.h), metres.
inline constexpr float kHouseWall = 0.3f;        // walls and roof, thick
inline constexpr float kHouseDoorWidth = 1.8f;   // the gap in the front wall
inline constexpr float kHouseDoorHeight = 2.4f;
inline constexpr float kTruckBedShare = 0.7f;    // of its length, behind the cab
inline constexpr float kTruckBedHeight = 0.55f;  // of its height: waist high for cover, over the wheels
inline constexpr float kRoofShade = 0.7f;        // a roof and a load bed, darker than the walls and the cab

// The boxes a house or a truck is made of; any other piece is itself.
std::vector<Piece> partsOf(const Piece& piece);

LevelData readLevelFile(const std::filesystem::path& path);
// The same from text in memory; `file` names it in messages.
LevelData parseLevel(std::string_view text, const std::string& file);

}  // namespace content
