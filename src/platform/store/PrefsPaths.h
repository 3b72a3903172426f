#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Where the game keeps its store by default:
// $XDG_DATA_HOME/fps-game/prefs.db, else $HOME/.local/share/fps-game/prefs.db.
// Read once at startup by the app before PrefsStore::open.
std::filesystem::path defaultStorePath();

// The same rule with the environment passed in (either may be null). An empty
// or relative data dir is ignored; with no usable home either, the password
// database is asked, and as a last resort the path is relative to the cwd.
std::filesystem::path storePathFor(const char* xdgDataHome, const char* home);

// Why path cannot name a store file, or nullopt if it can: it must end in a
// file name ("", ".", ".." and a trailing "/" do not), and ":memory:" is
// SQLite's name for no file at all. Checked by the command line and again by
// PrefsStore::open.
std::optional<std::string> storePathProblem(const std::filesystem::path& path);

}  // namespace engine
