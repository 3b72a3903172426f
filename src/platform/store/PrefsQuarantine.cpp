/*
 * Moves a damaged store out of the way under a time-stamped name that neither it nor its side
 * files would share with an existing file. The main file is renamed first, then each side file
 * that exists, all with the same new stem.
 */
#include "platform/store/PrefsQuarantine.h"

#include <array>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr std::array<std::string_view, 3> kCompanions{"-wal", "-shm", "-journal"};

// Appends to the file name itself, where operator/ would add a path component: "prefs.db" plus
// "-wal" is "prefs.db-wal".
std::filesystem::path withSuffix(std::filesystem::path p, std::string_view suffix) {
    p += std::string(suffix);
    return p;
}

bool taken(const std::filesystem::path& candidate) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling symlink also counts as taken.
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) {
        return true;
    }
    for (std::string_view suffix : kCompanions) {
        if (std::filesystem::exists(std::filesystem::symlink_status(withSuffix(candidate, suffix), ec))) {
            return true;
        }
    }
    return false;
}

}  // namespace

// tm counts years from 1900 and months from 0, so tm_year 124 and tm_mon 0 print as 202401.
std::string corruptStamp(const std::tm& t) {
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                       t.tm_hour, t.tm_min, t.tm_sec);
}

std::string corruptStampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return corruptStamp(local);
}

MoveAsideResult moveAside(const std::filesystem::path& file, std::string_view stamp) {
    MoveAsideResult result;
    const std::filesystem::path base = withSuffix(file, fmt::format(".corrupt-{}", stamp));
    std::filesystem::path target = base;
    for (int n = 2; taken(target); ++n) {
        // Built from base each time, so the numbers don't pile up: "-2" is followed by "-3", not
        // "-2-3".
        target = withSuffix(base, fmt::format("-{}", n));
    }

    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        result.error = fmt::format("rename {} to {}: {}", file.string(), target.string(), ec.message());
        return result;
    }
    for (std::string_view suffix : kCompanions) {
        const auto from = withSuffix(file, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) {
            continue;
        }
        std::filesystem::rename(from, withSuffix(target, suffix), ec);
        if (ec) {
            // A stale companion left behind would be replayed into the fresh store.
            result.error = fmt::format("rename {}: {}", from.string(), ec.message());
            return result;
        }
    }
    result.ok = true;
    result.movedTo = target;
    return result;
}

}  // namespace engine
