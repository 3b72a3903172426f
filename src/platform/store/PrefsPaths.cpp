/*
 * Works out where the store file lives from environment values or the password database, and
 * rejects paths that cannot name a file.
 */
#include "platform/store/PrefsPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

bool usableDir(const char* dir) { return dir != nullptr && dir[0] == '/'; }

// found's strings point into buf, so pw_dir is copied into the returned path before buf goes away.
// getpwuid_r can return 0 with found null when the user has no entry, hence both tests.
std::filesystem::path homeFromPasswd() {
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr &&
        usableDir(found->pw_dir)) {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

std::filesystem::path storePathFor(const char* xdgDataHome, const char* home) {
    const std::filesystem::path leaf = std::filesystem::path("fps-game") / "prefs.db";
    if (usableDir(xdgDataHome)) {
        return std::filesystem::path(xdgDataHome) / leaf;
    }
    std::filesystem::path base = usableDir(home) ? std::filesystem::path(home) : homeFromPasswd();
    // An empty base adds nothing, leaving the relative ".local/share/fps-game/prefs.db".
    return base / ".local" / "share" / leaf;
}

std::optional<std::string> storePathProblem(const std::filesystem::path& path) {
    if (path.empty()) {
        return "the store path is empty";
    }
    // Only the bare name matches; "./:memory:" passes this check.
    if (path == ":memory:") {
        return "\":memory:\" is not a file";
    }
    const std::filesystem::path name = path.filename();
    if (name.empty() || name == "." || name == "..") {
        return "the store path " + path.string() + " does not end in a file name";
    }
    return std::nullopt;
}

std::filesystem::path defaultStorePath() {
    return storePathFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace engine
