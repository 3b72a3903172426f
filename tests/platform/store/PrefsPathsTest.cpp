/*
 * Checks how the store's path is chosen and which paths are refused. The choice is tested first
 * with values passed in directly, then through the process environment, which a scoped helper
 * changes and restores.
 */
#include "platform/store/PrefsPaths.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace engine {
namespace {

struct PathCase {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

// An empty or relative data home counts as unset, so "relative/data" with home "/home/jo" falls
// back to the folder under /home/jo.
TEST(PrefsPaths, DataHomeWinsAndHomeIsTheFallback) {
    const PathCase cases[] = {
        {"/data", "/home/jo", "/data/fps-game/prefs.db"},
        {"/data/", "/home/jo", "/data/fps-game/prefs.db"},
        {nullptr, "/home/jo", "/home/jo/.local/share/fps-game/prefs.db"},
        {"", "/home/jo", "/home/jo/.local/share/fps-game/prefs.db"},
        {"relative/data", "/home/jo", "/home/jo/.local/share/fps-game/prefs.db"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(storePathFor(c.xdgDataHome, c.home).lexically_normal(), std::filesystem::path(c.expected))
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
    }
}

TEST(PrefsPaths, WithoutAUsableHomeThePasswordDatabaseIsAsked) {
    const passwd* pw = getpwuid(getuid());
    ASSERT_NE(pw, nullptr);
    ASSERT_EQ(pw->pw_dir[0], '/') << "this machine's account has no absolute home";
    // Copied into a path before storePathFor runs, because a later password lookup may overwrite
    // the storage getpwuid returned.
    const std::filesystem::path expected = std::filesystem::path(pw->pw_dir) / ".local/share/fps-game/prefs.db";
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        EXPECT_EQ(storePathFor(nullptr, home).lexically_normal(), expected.lexically_normal())
            << (home ? home : "(unset)");
    }
}

TEST(PrefsPaths, PathsThatNameNoFileAreRefused) {
    // The name ":memory:" is refused only as a whole: ":memory:x" is accepted below.
    for (const char* refused : {"", ".", "..", ":memory:", "save/", "save/.", "save/..", "/"}) {
        EXPECT_TRUE(storePathProblem(refused).has_value()) << '"' << refused << '"';
    }
    for (const char* accepted : {"prefs.db", "./prefs.db", "/tmp/save/prefs.db", "file:prefs.db", ":memory:x"}) {
        EXPECT_EQ(storePathProblem(accepted), std::nullopt) << accepted;
    }
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before the change, since setenv or unsetenv may invalidate the
    // pointer from getenv. A null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    // An empty optional means the variable was unset, which is kept distinct from one set to an
    // empty string.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Kept as a pointer, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PrefsPaths, DefaultPathReadsTheEnvironment) {
    {
        // The inner scope ends this override before the next one for the same variable begins.
        ScopedEnv data("XDG_DATA_HOME", "/somewhere/data");
        EXPECT_EQ(defaultStorePath(), std::filesystem::path("/somewhere/data/fps-game/prefs.db"));
    }
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(defaultStorePath(), std::filesystem::path("/home/someone/.local/share/fps-game/prefs.db"));
}

}  // namespace
}  // namespace engine
