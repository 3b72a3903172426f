#pragma once

#include "FaultyVfs.h"
#include "platform/store/PrefsStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::test {

// A fresh directory per test, removed with everything in it afterwards.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::filesystem::path withSuffix(std::filesystem::path p, std::string_view suffix) {
    p += std::string(suffix);
    return p;
}

// First line of PRAGMA integrity_check, read without writing to the file.
inline std::string integrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
            result = sqlite3_step(stmt) == SQLITE_ROW
                         ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                         : sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    return result;
}

// Runs statements on the file with a plain connection, failing the test on error.
inline void rawExec(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close_v2(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// What the runner prints for a store: one formatted line per entry.
inline std::vector<std::string> dump(const PrefsStore& store) {
    std::vector<std::string> lines;
    for (const PrefsEntry& e : store.entries()) {
        lines.push_back(formatEntry(e));
    }
    return lines;
}

inline void setValue(PrefsStore& store, std::string_view key, const PrefsValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        store.setInt(key, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        store.setFloat(key, *f);
    } else {
        store.setString(key, std::get<std::string>(value));
    }
}

// Runs body in a forked child, which exits 0 if body returns. Fork before
// opening any store in the parent: a child must not inherit its connection.
inline pid_t forkChild(const std::function<void()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    return pid;
}

inline int waitStatus(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Opens the store at `file` in a child whose file layer kills it before its
// `step`-th file-changing step, runs `write` and flushes. `completed` tells
// whether the child got through; otherwise it must have died by that kill.
inline void writeKilledAtStep(const std::filesystem::path& file, int step, const std::function<void(PrefsStore&)>& write,
                              bool& completed) {
    const pid_t child = forkChild([&] {
        FaultyVfs vfs;
        vfs.mode = FaultyVfs::Mode::KillAtStep;
        vfs.killStep = step;
        auto result = PrefsStore::open(file);
        if (!result.ok()) _exit(2);
        auto store = result.takeStore();
        write(*store);
        _exit(store->flush() ? 0 : 3);
    });
    const int status = waitStatus(child);
    completed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    ASSERT_TRUE(completed || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) << status;
}

// A store path one directory below a scratch dir (so open has to create it),
// and every line the store logged, as "warning: ..." or "error: ...".
class StoreTest : public testing::Test {
protected:
    std::filesystem::path storePath() const { return dir_.path() / "save" / "prefs.db"; }

    PrefsOpenResult tryOpen() {
        return PrefsStore::open(storePath(), [this](LogLevel level, std::string_view line) {
            logged_.push_back(fmt::format("{}: {}", logLevelName(level), line));
        });
    }

    // Null (and a test failure) if the open did not succeed.
    std::unique_ptr<PrefsStore> open() {
        PrefsOpenResult result = tryOpen();
        if (!result.ok()) {
            ADD_FAILURE() << "open failed: " << result.error().message;
            return nullptr;
        }
        return result.takeStore();
    }

    ScratchDir dir_;
    std::vector<std::string> logged_;
};

}  // namespace engine::test
