// What reaches the file, when, and what survives a reopen or a killed process.
#include "FaultyVfs.h"
#include "StoreTestSupport.h"

#include <signal.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <thread>

namespace engine::test {
namespace {

// Writes values through one store object, closes it or kills its process, and opens the same
// SQLite file again to see what was kept. Saves take one of three routes, and the tests follow
// them by the count of pending changes, the returned success and the lines gathered in logged_.
// Failures are brought about from outside, by a second connection holding the write lock, by a VFS
// that refuses writes or by deleting files under an open store. An open store locks its file, so a
// test must close one store before it can reopen the same file.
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
    // A failed ASSERT returns from this helper only. The calling test goes on to reopen the file
    // and compare.
    if (how == SaveBy::CommitFrame) {
        ASSERT_TRUE(store->commitFrame());
    } else if (how == SaveBy::Flush) {
        ASSERT_TRUE(store->flush());
    }
    // On the destructor path the changes are still pending here. They are written when the
    // by-value pointer is destroyed as the call ends, so the count cannot be checked.
    if (how != SaveBy::Destructor) {
        ASSERT_EQ(store->dirtyCount(), 0u);
    }
}

// Keys must stay distinct: the test expects one dumped line per entry, and a repeated key would
// overwrite the earlier value and leave the dump a line short.
const std::vector<PrefsEntry>& mixedEntries() {
    // Strings with a NUL inside are given their length, 3 + 1 + 6 = 10 and 3 + 1 + 4 = 8, because
    // construction from a plain literal would stop at the NUL.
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
            // The file lives on from one round to the next. Emptying it and flushing first means
            // that a route which saves nothing shows up as missing entries, and cannot pass on
            // what the round before left.
            store->deleteAll();
            ASSERT_TRUE(store->flush());
            for (const PrefsEntry& e : mixedEntries()) {
                setValue(*store, e.key, e.value);
            }
            // Moving the store into the helper ends its life there, so the lock is released before
            // the file is opened again below.
            saveAndClose(std::move(store), how);
        }
        auto reopened = open();
        ASSERT_NE(reopened, nullptr);
        std::vector<std::string> expected;
        for (const PrefsEntry& e : mixedEntries()) {
            expected.push_back(formatEntry(e));
        }
        // The entries are listed in no order, while the comparison goes line by line against a
        // sorted dump.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(dump(*reopened), expected);
    }
    // The streamed part is evaluated only when the check fails, that is when logged_ has an
    // element, so front() is never called on an empty list.
    EXPECT_TRUE(logged_.empty()) << logged_.front();
}

TEST_F(PrefsStorePersistence, FileIsKeptInWriteAheadLogMode) {
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        store->setInt("a", 1);
    }
    sqlite3* db = nullptr;
    // WAL mode is recorded in the file itself. A plain read-only connection that sets nothing
    // therefore reports what the store left behind, not a setting of the store's own connection.
    ASSERT_EQ(sqlite3_open_v2(storePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement and is gone once that is finalized, so the comparison has
    // to come first.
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
        // NaN is kept out of the table because only its being a NaN is required to survive, not
        // its bit pattern.
        store->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    auto store = open();
    ASSERT_NE(store, nullptr);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // The default is a number that is not in the table, so a key that was lost cannot pass for
        // a match.
        const float got = store->getFloat("f" + std::to_string(i), 12345.0f);
        // Comparing with == would accept 0.0f where -0.0f was written. Their bits differ:
        // 0x00000000 against 0x80000000.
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
        // Commits the integer first, so that the string set next has to replace a row already in
        // the file and not just a pending change.
        ASSERT_TRUE(store->commitFrame());
        store->setString("a", "now text");
    }
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        // Asking for an integer where the key now holds text gives the default, -1. Getting 1
        // would mean the old row had survived the change of type.
        EXPECT_EQ(store->getInt("a", -1), -1);
        EXPECT_EQ(store->getString("a"), "now text");
        EXPECT_EQ(store->getInt("b"), 2);
        // The delete and the write after it are saved together when the block ends. The order must
        // hold: a and b go, and c, set later, stays.
        store->deleteAll();
        store->setFloat("c", 1.5f);
    }
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        const std::vector<std::string> expected{formatEntry({"c", 1.5f})};
        EXPECT_EQ(dump(*store), expected);
        // Here nothing is written after the delete, so the destructor has only the delete to save.
        // The last reopen shows that it does.
        store->deleteAll();
    }
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->entries().empty());
}

// Another connection holding the write lock (as `sqlite3` in BEGIN EXCLUSIVE
// would), or a disk that is full: the store cannot write. The VFS must exist
// before the store opens.
enum class Blocker { WriteLock, DiskFull };

// Keeps the store from writing between construction and end(), or destruction if that comes first.
// It is declared after the store, so when an assertion leaves the test early the block is lifted
// before the store's destructor tries to save.
class WriteBlocker {
public:
    WriteBlocker(Blocker kind, FaultyVfs& vfs, const std::filesystem::path& file) : vfs_(vfs) {
        if (kind == Blocker::DiskFull) {
            vfs_.mode = FaultyVfs::Mode::DiskFull;
            return;
        }
        // EXPECT is used because the ASSERT macros return from the function they stand in, which
        // does not compile in a constructor.
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &other_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // In WAL mode this shuts out other writers but not readers, so the file can still be read
        // while the lock is held.
        EXPECT_EQ(sqlite3_exec(other_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    WriteBlocker(const WriteBlocker&) = delete;
    WriteBlocker& operator=(const WriteBlocker&) = delete;
    ~WriteBlocker() { end(); }
    // May run twice, once from the test and once from the destructor. Clearing other_ makes the
    // second call skip the rollback and the close.
    void end() {
        vfs_.mode = FaultyVfs::Mode::PassThrough;
        if (other_ != nullptr) {
            sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close_v2(other_);
            other_ = nullptr;
        }
    }

private:
    // Held by reference, so the VFS has to outlive the blocker. The tests declare it earlier for
    // that reason.
    FaultyVfs& vfs_;
    // Stays null for the disk-full kind, which needs no second connection.
    sqlite3* other_ = nullptr;
};

const char* name(Blocker b) { return b == Blocker::WriteLock ? "write lock held" : "disk full"; }

TEST_F(PrefsStorePersistence, FailedWritesWarnRetryWithBackOffAndKeepTheChanges) {
    for (Blocker kind : {Blocker::WriteLock, Blocker::DiskFull}) {
        SCOPED_TRACE(name(kind));
        std::filesystem::remove_all(storePath().parent_path());
        logged_.clear();
        FaultyVfs vfs;
        auto store = open();
        ASSERT_NE(store, nullptr);
        store->setInt("kept", 1);
        // One commit that succeeds, so that commitCount() stands at 1 before writes are blocked
        // and must still be 1 after 300 failed frames.
        ASSERT_TRUE(store->commitFrame());

        WriteBlocker blocker(kind, vfs, storePath());
        store->setInt("kept", 2);
        store->setString("new", "x");
        for (int frame = 0; frame < 300; ++frame) {
            const auto before = logged_.size();
            // The result is false in the frames that only wait for the next attempt as well: it
            // tells that changes are still unsaved, not that a write was tried.
            EXPECT_FALSE(store->commitFrame());
            if (frame == 0) {
                ASSERT_EQ(logged_.size(), before + 1) << "the first failure is reported at once";
            }
            // Two keys are changed, kept and new. Failed attempts neither drop them nor count them
            // again.
            EXPECT_EQ(store->dirtyCount(), 2u);
        }
        EXPECT_EQ(store->commitCount(), 1u);
        ASSERT_EQ(logged_.size(), 1u) << "a failure that persists is reported once";
        EXPECT_TRUE(logged_[0].starts_with("warning: ")) << logged_[0];
        EXPECT_NE(logged_[0].find("could not save 2 change(s), will retry"), std::string::npos) << logged_[0];

        blocker.end();
        // Counts the calls that still fail once writing is possible again. The loop gives up at
        // kMaxRetryFrames + 1, which fails the check below instead of running forever.
        int frames = 0;
        while (!store->commitFrame() && frames <= static_cast<int>(PrefsStore::kMaxRetryFrames)) ++frames;
        EXPECT_LE(frames, static_cast<int>(PrefsStore::kMaxRetryFrames)) << "the back-off is bounded";
        EXPECT_EQ(store->dirtyCount(), 0u);
        store.reset();

        auto reopened = open();
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->getInt("kept"), 2);
        EXPECT_EQ(reopened->getString("new"), "x");
    }
}

TEST_F(PrefsStorePersistence, AFullDiskIsRetriedWithBackOffNotEveryFrame) {
    FaultyVfs vfs;
    auto store = open();
    ASSERT_NE(store, nullptr);
    // Set after opening, so that the failures counted come from saving the change and not from
    // creating the file.
    vfs.mode = FaultyVfs::Mode::DiskFull;
    store->setInt("a", 1);
    // With those gaps, attempts fall on frames 0, 1, 3, 7, 15, 31, 63, 127, 191 and 255. The next
    // would be frame 319, after the loop has ended.
    for (int frame = 0; frame < 300; ++frame) store->commitFrame();
    // 1, 2, 4 ... 64 frames apart: 10 attempts in 300 frames; one a frame is 300.
    EXPECT_GE(vfs.failedWrites, 5);
    EXPECT_LE(vfs.failedWrites, 15);
    EXPECT_EQ(logged_.size(), 1u);
    // The wait begun at frame 255 is still running here, so only a save that ignores it can
    // succeed now.
    vfs.mode = FaultyVfs::Mode::PassThrough;
    EXPECT_TRUE(store->flush()) << "flush does not wait for the back-off";
}

TEST_F(PrefsStorePersistence, ChangesThatCannotBeSavedAtExitAreAnError) {
    for (Blocker kind : {Blocker::WriteLock, Blocker::DiskFull}) {
        SCOPED_TRACE(name(kind));
        std::filesystem::remove_all(storePath().parent_path());
        logged_.clear();
        FaultyVfs vfs;
        auto store = open();
        ASSERT_NE(store, nullptr);
        store->setInt("saved", 1);
        ASSERT_TRUE(store->flush());
        {
            // The inner block keeps the blocker alive past store.reset(), so the destructor's last
            // attempt to save fails too.
            WriteBlocker blocker(kind, vfs, storePath());
            store->setInt("lost", 2);
            store->setInt("saved", 3);
            EXPECT_FALSE(store->flush());
            EXPECT_EQ(store->getInt("saved"), 3) << "memory has it";
            // Reads the file and not the store's memory, and has to work while writing is blocked.
            const auto onFile = store->savedEntries();
            ASSERT_TRUE(onFile.has_value());
            const std::vector<PrefsEntry> expected{{"saved", std::int32_t{1}}};
            ASSERT_EQ(onFile->size(), 1u);
            EXPECT_EQ(formatEntry(onFile->front()), formatEntry(expected.front())) << "the file does not";
            store.reset();
        }
        // One line comes from the failed flush and one from the destructor. The two lost changes
        // are the new key lost and the new value of saved.
        ASSERT_EQ(logged_.size(), 2u);
        EXPECT_TRUE(logged_[0].starts_with("warning: ")) << logged_[0];
        EXPECT_EQ(logged_[1], fmt::format("error: prefs store {}: 2 unsaved change(s) lost at exit", storePath().string()));
    }
}

TEST_F(PrefsStorePersistence, ABusyWriteLockIsWaitedForBriefly) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(storePath().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would take it only at the first write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Let go a moment after the store starts waiting.
    std::thread releaser([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    store->setInt("a", 1);
    // The result is kept and checked after the join. An ASSERT that returned from here would
    // destroy a running thread, which ends the whole program.
    const bool committed = store->commitFrame();
    releaser.join();
    // Closed only after the join, because the thread uses this connection for its rollback.
    sqlite3_close_v2(other);
    EXPECT_TRUE(committed);
    EXPECT_TRUE(logged_.empty()) << logged_.front();
}

enum class Removed { File, FileOnly, Folder };

TEST_F(PrefsStorePersistence, AStoreDeletedWhileOpenIsWrittenAnewAtTheNextCommit) {
    const std::pair<Removed, const char*> cases[] = {
        {Removed::File, "the file and its side files"},
        {Removed::FileOnly, "the file, its side files left"},
        {Removed::Folder, "the whole folder"},
    };
    for (const auto& [removed, what] : cases) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(storePath().parent_path());
        logged_.clear();
        auto store = open();
        ASSERT_NE(store, nullptr);
        store->setInt("before", 1);
        store->setString("name", "Jo");
        ASSERT_TRUE(store->commitFrame());

        // On POSIX, removing an open file takes away only its name. Writes through the store's
        // open handle would go on succeeding and vanish at close, so the store has to notice the
        // loss by itself.
        switch (removed) {
            case Removed::File:
                // The empty suffix stands for the main file. Removing a file that is not there is
                // no error, so a missing side file does no harm.
                for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(withSuffix(storePath(), suffix));
                break;
            // The -wal and -shm left behind belong to the file that is gone. The new file must not
            // take in their contents.
            case Removed::FileOnly: std::filesystem::remove(storePath()); break;
            case Removed::Folder: std::filesystem::remove_all(storePath().parent_path()); break;
        }
        // Only this change is pending, yet before and name must be in the new file as well. The
        // commit has to write everything in memory, not just what changed.
        store->setInt("after", 2);
        EXPECT_TRUE(store->commitFrame());
        ASSERT_EQ(logged_.size(), 1u) << logged_.back();
        EXPECT_TRUE(logged_[0].starts_with("warning: ")) << logged_[0];
        EXPECT_NE(logged_[0].find(storePath().string()), std::string::npos) << logged_[0];
        EXPECT_TRUE(std::filesystem::exists(storePath()));
        {
            const PrefsOpenResult second = tryOpen();
            ASSERT_FALSE(second.ok()) << "the new file is locked like the old one";
            EXPECT_EQ(second.error().kind, OpenError::Locked);
        }
        // A second commit shows that the store carries on with the new file, and does so without
        // another warning.
        store->setInt("later", 3);
        EXPECT_TRUE(store->commitFrame());
        store.reset();

        auto reopened = open();
        ASSERT_NE(reopened, nullptr);
        const std::vector<std::string> expected{"after\tint\t2", "before\tint\t1", "later\tint\t3", "name\tstring\tJo"};
        EXPECT_EQ(dump(*reopened), expected);
        EXPECT_EQ(logged_.size(), 1u);
        EXPECT_EQ(integrityCheck(storePath()), "ok");
    }
}

TEST_F(PrefsStorePersistence, ADeletedStoreNeverOverwritesAStoreThatTookItsPlace) {
    auto first = open();
    ASSERT_NE(first, nullptr);
    first->setInt("first", 1);
    ASSERT_TRUE(first->commitFrame());
    // With the folder gone the path is free again, so the second store can open although the first
    // is still alive.
    std::filesystem::remove_all(storePath().parent_path());

    // A second copy starts before the first writes again.
    auto second = open();
    ASSERT_NE(second, nullptr);
    second->setInt("second", 2);
    ASSERT_TRUE(second->commitFrame());

    // Gives the first store something to write. Its commit must fail now that the path belongs to
    // another store, where an empty path would have been filled anew.
    first->setInt("first", 3);
    EXPECT_FALSE(first->commitFrame());
    ASSERT_EQ(logged_.size(), 2u);
    EXPECT_TRUE(logged_[1].starts_with("warning: ")) << logged_[1];
    EXPECT_NE(logged_[1].find("could not save"), std::string::npos) << logged_[1];
    first.reset();
    ASSERT_EQ(logged_.size(), 3u);
    EXPECT_TRUE(logged_[2].starts_with("error: ")) << logged_[2];

    // The second store is asked while open, then the file is read afresh, since a store's memory
    // could look right even over a file that had been replaced.
    EXPECT_EQ(dump(*second), std::vector<std::string>{"second\tint\t2"});
    second.reset();
    auto reopened = open();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(dump(*reopened), std::vector<std::string>{"second\tint\t2"});
}

// The writes of one frame, replayed on the store in the child and on a
// plain map in the parent to know what should have survived.
using Model = std::map<std::string, PrefsValue>;

// Five keys are overwritten in every frame and one levelN is added, so after 40 frames there are
// 45 entries and the contents tell which frame came last. The key flip changes type each time:
// text in odd frames, an integer in even ones.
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
    // Only Flush is told apart. Any other value, Destructor included, commits with commitFrame().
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

        // The child opens the store itself, because an SQLite connection must not be carried
        // across a fork. The parent's store from the round before is closed by then.
        const pid_t child = forkChild([&] {
            auto result = PrefsStore::open(storePath());
            // _exit skips the cleanup inherited from the parent. The two codes tell a failed open
            // from a failed save.
            if (!result.ok()) _exit(2);
            auto store = result.takeStore();
            const auto set = [&](const std::string& k, const PrefsValue& v) { setValue(*store, k, v); };
            for (int n = 1; n <= c.frames; ++n) {
                writeFrame(n, set);
                const bool ok = c.committedBy == SaveBy::Flush ? store->flush() : store->commitFrame();
                if (!ok) _exit(3);
            }
            if (c.uncommitted == Tail::DeleteAllThenWrite) store->deleteAll();
            // One frame more than was committed. After 40 frames this writes frame 41, and neither
            // its values nor the key level41 may be found later.
            writeFrame(c.frames + 1, set);
            // SIGKILL cannot be caught, so no destructor runs and the pending frame is never
            // saved.
            raise(SIGKILL);
        });
        ASSERT_GT(child, 0);
        const int status = waitStatus(child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

        // Checked before the store opens the file, so that nothing the store does on opening can
        // hide damage.
        EXPECT_EQ(integrityCheck(storePath()), "ok");

        Model model;
        for (int n = 1; n <= c.frames; ++n) {
            writeFrame(n, [&](const std::string& k, PrefsValue v) { model[k] = std::move(v); });
        }
        std::vector<std::string> expected;
        // No sort is needed. The map runs in key order, and the tab after each key sorts before
        // any character in these keys, so level1 comes before level10 in the lines too.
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
