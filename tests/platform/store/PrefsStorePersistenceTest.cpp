// What reaches the file, when, and what survives a reopen or a killed process.
#include "StoreTestSupport.h"

#include <signal.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

namespace engine::test {
namespace {

enum class SaveBy { CommitFrame, Flush, Destructor };

const char* name(SaveBy how) {
    switch (how) {
        case SaveBy::CommitFrame: return "commitFrame";
        case SaveBy::Flush: return "flush";
        case SaveBy::Destructor: return "destructor";
    }
    return "?";
}

constexpr SaveBy kAllWays[] = {SaveBy::CommitFrame, SaveBy::Flush, SaveBy::Destructor};

// Saves and closes; only the destructor path leaves anything pending for it.
void saveAndClose(std::unique_ptr<PrefsStore> store, SaveBy how) {
    if (how == SaveBy::CommitFrame) {
        ASSERT_TRUE(store->commitFrame());
    } else if (how == SaveBy::Flush) {
        ASSERT_TRUE(store->flush());
    }
    if (how != SaveBy::Destructor) {
        ASSERT_EQ(store->dirtyCount(), 0u);
    }
}

const std::vector<PrefsEntry>& mixedEntries() {
    static const std::vector<PrefsEntry> entries{
        {"level12", std::int32_t{3}},
        {"M146", std::int32_t{std::numeric_limits<std::int32_t>::max()}},
        {"coins", std::int32_t{-1}},
        {"sensitivity", 0.1f},
        {"name", std::string("Jo \"Ace\" O'Neil")},
        {"\xe3\x83\xac\xe3\x83\x99\xe3\x83\xab", std::string("\xf0\x9f\x8e\xae")},
        {"it's \"quoted\"", std::string("tab\there\nnewline")},
        {"'; DROP TABLE prefs; --", std::int32_t{1}},
        {"", std::string("empty key")},
        {std::string("nul\0inside", 10), std::string("and\0here", 8)},
        {"long", std::string(100000, 'x')},
    };
    return entries;
}

using PrefsStorePersistence = StoreTest;

TEST_F(PrefsStorePersistence, ReopenSeesWhatWasSaved) {
    for (SaveBy how : kAllWays) {
        SCOPED_TRACE(name(how));
        {
            auto store = open();
            ASSERT_NE(store, nullptr);
            store->deleteAll();
            ASSERT_TRUE(store->flush());
            for (const PrefsEntry& e : mixedEntries()) {
                setValue(*store, e.key, e.value);
            }
            saveAndClose(std::move(store), how);
        }
        auto reopened = open();
        ASSERT_NE(reopened, nullptr);
        std::vector<std::string> expected;
        for (const PrefsEntry& e : mixedEntries()) {
            expected.push_back(formatEntry(e));
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(dump(*reopened), expected);
    }
    EXPECT_TRUE(logged_.empty()) << logged_.front();
}

TEST_F(PrefsStorePersistence, FileIsKeptInWriteAheadLogMode) {
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        store->setInt("a", 1);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(storePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
}

TEST_F(PrefsStorePersistence, FloatsKeepTheirExactBits) {
    const float values[] = {0.1f,
                            -0.0f,
                            0.0f,
                            3.4e38f,
                            -3.4e38f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        for (std::size_t i = 0; i < std::size(values); ++i) {
            store->setFloat("f" + std::to_string(i), values[i]);
        }
        store->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    auto store = open();
    ASSERT_NE(store, nullptr);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const float got = store->getFloat("f" + std::to_string(i), 12345.0f);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(values[i]))
            << "wrote " << values[i] << ", read " << got;
    }
    EXPECT_TRUE(std::isnan(store->getFloat("nan")));
}

TEST_F(PrefsStorePersistence, TypeChangeAndDeleteAllSurviveReopen) {
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        store->setInt("a", 1);
        store->setInt("b", 2);
        ASSERT_TRUE(store->commitFrame());
        store->setString("a", "now text");
    }
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getInt("a", -1), -1);
        EXPECT_EQ(store->getString("a"), "now text");
        EXPECT_EQ(store->getInt("b"), 2);
        store->deleteAll();
        store->setFloat("c", 1.5f);
    }
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        const std::vector<std::string> expected{formatEntry({"c", 1.5f})};
        EXPECT_EQ(dump(*store), expected);
        store->deleteAll();
    }
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->entries().empty());
}

TEST_F(PrefsStorePersistence, FailedCommitKeepsChangesForTheNextFrame) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("kept", 1);
    ASSERT_TRUE(store->commitFrame());

    // Another connection holding the write lock makes the store's commit fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(storePath().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store->setInt("kept", 2);
    store->setString("new", "x");
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(store->commitFrame());
        EXPECT_EQ(store->dirtyCount(), 2u);
    }
    EXPECT_EQ(store->commitCount(), 1u);
    EXPECT_EQ(logged_.size(), 1u) << "a failure that persists is reported once";

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(other);
    EXPECT_TRUE(store->commitFrame());
    EXPECT_EQ(store->dirtyCount(), 0u);
    store.reset();

    auto reopened = open();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getInt("kept"), 2);
    EXPECT_EQ(reopened->getString("new"), "x");
}

// The writes of one frame, replayed on the store in the child and on a
// plain map in the parent to know what should have survived.
using Model = std::map<std::string, PrefsValue>;

void writeFrame(int n, const std::function<void(const std::string&, PrefsValue)>& set) {
    set("frame", std::int32_t{n});
    set("score", std::int32_t{n * 100});
    set("ratio", static_cast<float>(n) / 3.0f);
    set("name", "player-" + std::to_string(n));
    set("level" + std::to_string(n), std::int32_t{n});
    set("flip", n % 2 == 0 ? PrefsValue(std::int32_t{n}) : PrefsValue("odd"));
}

enum class Tail { Overwrite, DeleteAllThenWrite };

struct CrashCase {
    const char* name;
    SaveBy committedBy;
    Tail uncommitted;
    int frames;
};

TEST_F(PrefsStorePersistence, KilledProcessKeepsExactlyTheCommittedFrames) {
    const CrashCase cases[] = {
        {"one frame, overwrite", SaveBy::CommitFrame, Tail::Overwrite, 1},
        {"many frames, overwrite", SaveBy::CommitFrame, Tail::Overwrite, 40},
        {"many frames, delete all", SaveBy::CommitFrame, Tail::DeleteAllThenWrite, 40},
        {"flushed, overwrite", SaveBy::Flush, Tail::Overwrite, 5},
        {"flushed, delete all", SaveBy::Flush, Tail::DeleteAllThenWrite, 5},
    };
    for (const CrashCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(storePath().parent_path());

        const pid_t child = forkChild([&] {
            auto result = PrefsStore::open(storePath());
            if (!result.ok()) _exit(2);
            auto store = result.takeStore();
            const auto set = [&](const std::string& k, const PrefsValue& v) { setValue(*store, k, v); };
            for (int n = 1; n <= c.frames; ++n) {
                writeFrame(n, set);
                const bool ok = c.committedBy == SaveBy::Flush ? store->flush() : store->commitFrame();
                if (!ok) _exit(3);
            }
            if (c.uncommitted == Tail::DeleteAllThenWrite) store->deleteAll();
            writeFrame(c.frames + 1, set);
            raise(SIGKILL);
        });
        ASSERT_GT(child, 0);
        const int status = waitStatus(child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

        EXPECT_EQ(integrityCheck(storePath()), "ok");

        Model model;
        for (int n = 1; n <= c.frames; ++n) {
            writeFrame(n, [&](const std::string& k, PrefsValue v) { model[k] = std::move(v); });
        }
        std::vector<std::string> expected;
        for (const auto& [key, value] : model) {
            expected.push_back(formatEntry({key, value}));
        }

        auto store = open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(dump(*store), expected);
    }
    EXPECT_TRUE(logged_.empty()) << logged_.front();
}

}  // namespace
}  // namespace engine::test
