#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Damaged store files are renamed, never deleted: the player's progress may
// still be recoverable by hand. Used by PrefsStore::open while it holds the
// store lock.

// "YYYYMMDD-HHMMSS".
std::string corruptStamp(const std::tm& localTime);
std::string corruptStampNow();

struct MoveAsideResult {
    bool ok = false;
    std::filesystem::path movedTo;  // where the main file went
    std::string error;
};

// Renames file to "<file>.corrupt-<stamp>" (with "-2", "-3", ... appended if
// that name is taken) and its -wal, -shm and -journal companions alongside,
// so the set can still be opened together.
MoveAsideResult moveAside(const std::filesystem::path& file, std::string_view stamp);

}  // namespace engine
