#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its store by default:
// $XDG_DATA_HOME/fps-game/prefs.db, else $HOME/.local/share/fps-game/prefs.db.
// Read once at startup by the app before PrefsStore::open.
std::filesystem::path defaultStorePath();

// The same rule with the environment passed in (either may be null). An empty
// or relative data dir is ignored; with no usable home either, the password
// database is asked, and as a last resort the path is relative to the cwd.
std::filesystem::path storePathFor(const char* xdgDataHome, const char* home);

}  // namespace engine
