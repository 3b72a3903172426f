// Damaged or foreign files at the store path are moved aside, never lost.
#include "FaultyVfs.h"
#include "StoreTestSupport.h"

#include "platform/store/PrefsQuarantine.h"

#include <signal.h>

#include <ctime>
#include <map>

namespace engine::test {
namespace {

// Puts a damaged or foreign file where the store expects its own, opens the store and checks what
// became of both. A table of recipes builds the files; one test copies their bytes, opens the
// store and looks for the same bytes under a corrupt- name, a single log line and an empty store
// that works. An empty file, alone or with a rollback journal, and the remains of a first start
// cut short must instead count as no store yet, with nothing moved or logged. The last two tests
// call the naming and moving code directly with fixed input, so the exact names can be checked.
constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

// The same size and seed give the same bytes, so a failure can be repeated, and different seeds
// tell two files apart. The multiplication wraps at 32 bits, which is well defined for unsigned
// numbers.
std::string noise(std::size_t size, std::uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& b : bytes) {
        seed = seed * 1664525u + 1013904223u;
        // Takes the top byte, because the low bits of such a generator repeat after a short cycle.
        b = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// A real store spread over several pages, closed cleanly (no WAL left).
void seedStore(const std::filesystem::path& path) {
    auto result = PrefsStore::open(path);
    ASSERT_TRUE(result.ok()) << result.error().message;
    auto store = result.takeStore();
    // The values alone come to 300 * 100 = 30000 bytes, more than seven pages of 4096. No commit
    // is made here: the store's destructor saves them on return.
    for (int i = 0; i < 300; ++i) {
        store->setString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
    }
}

// Edits the main file only, so the store must be closed and its log gone. Offsets count from 0.
void setByte(const std::filesystem::path& path, std::size_t offset, char value) {
    std::string bytes = readFile(path);
    ASSERT_GT(bytes.size(), offset);
    bytes[offset] = value;
    writeFile(path, bytes);
}

// A file marked as ours whose prefs table is created by sql instead, with one
// row that would read back fine.
void storeWithTable(const std::filesystem::path& path, const std::string& sql) {
    // The sql comes without its last semicolon, which is added here. The key is given as the
    // number 1 so that one insert suits every table: an integer column keeps it and a text column
    // turns it into '1'.
    rawExec(path, sql + "; PRAGMA application_id = 1179669328; PRAGMA user_version = 1;"
                        "INSERT INTO prefs(key, type, value) VALUES(1, 0, 1);");
}

void truncateTo(const std::filesystem::path& path, std::size_t size) {
    std::string bytes = readFile(path);
    // The file must be larger than the target, since resize would otherwise pad it with zeros or
    // leave it as it was.
    ASSERT_GT(bytes.size(), size);
    bytes.resize(size);
    writeFile(path, bytes);
}

struct DamageCase {
    const char* name;
    // Called with the folder present and empty. It must leave at least the main file, and nothing
    // open on it.
    std::function<void(const std::filesystem::path&)> make;
};

const std::vector<DamageCase>& damageCases() {
    static const std::vector<DamageCase> cases{
        {"text file", [](const auto& p) { writeFile(p, "volume=7\nname=Jo\n"); }},
        {"random bytes", [](const auto& p) { writeFile(p, noise(10000, 1)); }},
        {"database header then noise",
         [](const auto& p) { writeFile(p, std::string("SQLite format 3\0", 16) + noise(8176, 2)); }},
        {"empty file with a stray WAL",
         [](const auto& p) {
             // Unlike an empty file alone, this one has to be moved: a log beside it may hold
             // data.
             writeFile(p, "");
             writeFile(withSuffix(p, "-wal"), noise(5000, 3));
         }},
        {"truncated to half",
         [](const auto& p) {
             seedStore(p);
             truncateTo(p, readFile(p).size() / 2);
         }},
        {"truncated to one page",
         [](const auto& p) {
             seedStore(p);
             // Keeps the first page whole, so the header can be read but speaks of pages that are
             // no longer there.
             truncateTo(p, 4096);
         }},
        {"truncated inside the header",
         [](const auto& p) {
             seedStore(p);
             // SQLite's header is 100 bytes long, so 60 cuts it short.
             truncateTo(p, 60);
         }},
        {"page overwritten",
         [](const auto& p) {
             seedStore(p);
             std::string bytes = readFile(p);
             // Needs more than three pages, so that the one overwritten, bytes 4096 to 8191, has
             // intact pages on both sides.
             ASSERT_GT(bytes.size(), 3u * 4096u);
             bytes.replace(4096, 4096, std::string(4096, '\x5a'));
             writeFile(p, bytes);
         }},
        {"free page list damaged",
         [](const auto& p) {
             seedStore(p);
             {
                 // Leaves most pages on the free list, which reading the table never visits.
                 auto store = PrefsStore::open(p).takeStore();
                 store->deleteAll();
                 // One row that reads back without trouble, so reading the table is not enough to
                 // find the damage.
                 store->setInt("survivor", 1);
             }
             std::string bytes = readFile(p);
             ASSERT_GT(bytes.size(), 40u);
             // The count takes bytes 36 to 39, so a 1 in the first adds 16777216 pages, far more
             // than the file has.
             bytes[36] = '\x01';  // big-endian free page count
             writeFile(p, bytes);
         }},
        {"another program's database",
         [](const auto& p) { rawExec(p, "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);"); }},
        {"prefs table with other columns",
         [](const auto& p) {
             seedStore(p);
             // The rows and the file's other marks stay as the store wrote them; only the column
             // name no longer fits.
             rawExec(p, "ALTER TABLE prefs RENAME COLUMN value TO payload;");
         }},
        {"newer schema version",
         [](const auto& p) {
             seedStore(p);
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
             sqlite3_stmt* stmt = nullptr;
             sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr);
             ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
             // The version is read from a fresh store and not written down here, so the case stays
             // one ahead if the store's own number goes up.
             const int version = sqlite3_column_int(stmt, 0);
             sqlite3_finalize(stmt);
             sqlite3_close_v2(db);
             rawExec(p, "PRAGMA user_version = " + std::to_string(version + 1) + ";");
         }},
        // Header bytes: files that open, but that SQLite will not read or write.
        {"schema format 5", [](const auto& p) { seedStore(p); setByte(p, 47, 5); }},
        {"write version 3", [](const auto& p) { seedStore(p); setByte(p, 18, 3); }},
        {"read version 3", [](const auto& p) { seedStore(p); setByte(p, 19, 3); }},
        {"header damaged, -wal and -shm beside",
         [](const auto& p) {
             seedStore(p);
             // Byte 47 is the low byte of the schema format number. SQLite knows formats 1 to 4,
             // so it refuses 5.
             setByte(p, 47, 5);
             // The side files are written last, because opening and closing the store in seedStore
             // would have dealt with them.
             writeFile(withSuffix(p, "-wal"), noise(5000, 4));
             writeFile(withSuffix(p, "-shm"), std::string(32768, '\0'));
         }},
        // Layouts other than ours, each of which would fail or misfile writes.
        {"prefs without a unique key",
         [](const auto& p) { storeWithTable(p, "CREATE TABLE prefs(key TEXT NOT NULL, type INTEGER NOT NULL, value)"); }},
        {"integer key",
         [](const auto& p) { storeWithTable(p, "CREATE TABLE prefs(key INTEGER PRIMARY KEY, type INTEGER, value)"); }},
        {"text type column",
         [](const auto& p) {
             // A TEXT column turns the type 0 from the insert into '0', so a number written there
             // does not come back as one.
             storeWithTable(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID");
         }},
        {"a trigger refusing writes",
         [](const auto& p) {
             seedStore(p);
             // All 300 rows can still be read. Only an insert fails, so a check that just reads
             // would accept this file.
             rawExec(p, "CREATE TRIGGER no_writes BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;");
         }},
    };
    return cases;
}

// Every file in dir whose name starts with prefix.
std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& dir, std::string_view prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    // The directory is listed in no fixed order. Sorting puts a moved main file ahead of its side
    // files, whose names are longer.
    std::sort(found.begin(), found.end());
    return found;
}

using PrefsStoreRecovery = StoreTest;

TEST_F(PrefsStoreRecovery, DamagedFileIsMovedAsideAndStoreStartsEmpty) {
    for (const DamageCase& c : damageCases()) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(storePath().parent_path());
        // The recipes write straight to the path, so the folder has to be there before them.
        std::filesystem::create_directories(storePath().parent_path());
        logged_.clear();
        c.make(storePath());
        // A failed ASSERT inside a recipe returns only from that recipe. Without this check the
        // test would go on with a half-made file.
        ASSERT_FALSE(HasFatalFailure());

        std::map<std::string, std::string> original;  // suffix -> bytes
        // Taken before the store opens, as the file at this path is a new one afterwards.
        original[""] = readFile(storePath());
        for (std::string_view suffix : kCompanions) {
            if (std::filesystem::exists(withSuffix(storePath(), suffix))) {
                original[std::string(suffix)] = readFile(withSuffix(storePath(), suffix));
            }
        }

        {
            // The block closes the store, which saves fresh and frees the path for the reopening
            // below.
            auto store = open();
            ASSERT_NE(store, nullptr);
            EXPECT_TRUE(store->entries().empty());
            store->setInt("fresh", 1);
        }

        const auto moved = filesStartingWith(storePath().parent_path(), "prefs.db.corrupt-");
        // One moved file for each file that was there. A side file left behind or a second set
        // moved would change the count.
        ASSERT_EQ(moved.size(), original.size());
        const std::filesystem::path& main = moved.front();  // shortest name sorts first
        for (const auto& [suffix, bytes] : original) {
            const auto aside = withSuffix(main, suffix);
            // The -shm is SQLite's index of the -wal, rebuilt by any reader.
            if (suffix == "-shm") {
                EXPECT_TRUE(std::filesystem::exists(aside)) << aside;
            } else {
                EXPECT_TRUE(readFile(aside) == bytes) << aside << " differs from what was there";
            }
        }

        ASSERT_EQ(logged_.size(), 1u);
        EXPECT_NE(logged_[0].find(storePath().string()), std::string::npos) << logged_[0];
        EXPECT_NE(logged_[0].find(main.string()), std::string::npos) << logged_[0];
        EXPECT_EQ(logged_[0].find('\n'), std::string::npos) << logged_[0];

        // The replacement is a working store: it keeps data and reopens quietly.
        auto again = open();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->getInt("fresh"), 1);
        EXPECT_EQ(logged_.size(), 1u);
    }
}

TEST_F(PrefsStoreRecovery, RepeatedDamageKeepsEveryMovedFile) {
    std::filesystem::create_directories(storePath().parent_path());
    const std::string first = noise(3000, 10);
    const std::string second = noise(3000, 11);
    writeFile(storePath(), first);
    // The returned store is destroyed at the end of the statement, so it is closed before the next
    // line overwrites its file.
    ASSERT_NE(open(), nullptr);
    writeFile(storePath(), second);
    // Both moves can fall within the same second and so get the same stamp, yet the second must
    // not replace the first.
    ASSERT_NE(open(), nullptr);

    std::vector<std::string> kept;
    for (const auto& p : filesStartingWith(storePath().parent_path(), "prefs.db.corrupt-")) {
        kept.push_back(readFile(p));
    }
    // Both lists are sorted because the order of the moved names need not follow the order of the
    // contents.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected{first, second};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(logged_.size(), 2u);
}

// What an earlier build's first start could leave when killed: SQLite had
// made the file and was converting it to WAL under a rollback journal.
TEST_F(PrefsStoreRecovery, AnEmptyFileIsNoStoreYetWithOrWithoutItsJournal) {
    for (bool withJournal : {false, true}) {
        SCOPED_TRACE(withJournal ? "with journal" : "alone");
        std::filesystem::remove_all(storePath().parent_path());
        std::filesystem::create_directories(storePath().parent_path());
        logged_.clear();
        writeFile(storePath(), "");
        // The journal's content is noise, and still nothing may be moved or reported: with an
        // empty main file there is nothing to lose.
        if (withJournal) writeFile(withSuffix(storePath(), "-journal"), noise(512, 5));
        {
            auto store = open();
            ASSERT_NE(store, nullptr);
            EXPECT_TRUE(store->entries().empty());
            store->setInt("fresh", 1);
        }
        EXPECT_TRUE(logged_.empty()) << logged_.front();
        EXPECT_TRUE(filesStartingWith(storePath().parent_path(), "prefs.db.corrupt-").empty());
        auto again = open();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->getInt("fresh"), 1);
    }
}

TEST_F(PrefsStoreRecovery, AFirstStartKilledAtAnyStepReadsAsNoStoreYet) {
    bool completed = false;
    // Each round lets the first start get one step further. The loop ends when a run finishes
    // before its step is reached; the limit of 500 makes a run that never finishes fail at the end
    // instead of looping on.
    for (int step = 1; !completed && step < 500; ++step) {
        SCOPED_TRACE(fmt::format("killed before file step {}", step));
        std::filesystem::remove_all(storePath().parent_path());
        logged_.clear();
        ASSERT_NO_FATAL_FAILURE(
            writeKilledAtStep(storePath(), step, [](PrefsStore& store) { store.setInt("first", 1); }, completed));

        auto store = open();
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(logged_.empty()) << logged_.front();
        EXPECT_TRUE(filesStartingWith(storePath().parent_path(), "prefs.db.corrupt-").empty());
        // Killed: nothing yet, or the first commit if it got through.
        const std::vector<std::string> committed{"first\tint\t1"};
        const auto lines = dump(*store);
        if (completed) {
            EXPECT_EQ(lines, committed);
        } else {
            EXPECT_TRUE(lines.empty() || lines == committed);
        }
        // Whatever the killed run left behind, the store must be able to save again.
        store->setInt("second", 2);
        EXPECT_TRUE(store->flush());
    }
    EXPECT_TRUE(completed);
}

TEST(PrefsQuarantine, StampIsDateDashTime) {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    // Months count from 0, so 2 is March and prints as 03. The single-digit fields show that each
    // is padded to two places.
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    EXPECT_EQ(corruptStamp(t), "20240305-070809");
}

TEST(PrefsQuarantine, TakenNamesGetACounterAndCompanionsFollow) {
    ScratchDir dir;
    const auto file = dir.path() / "prefs.db";
    writeFile(file, "main");
    writeFile(withSuffix(file, "-wal"), "wal");
    writeFile(withSuffix(file, "-shm"), "shm");
    // A name counts as taken even if only a companion of it exists.
    writeFile(withSuffix(file, ".corrupt-S"), "old");
    // The name S is taken by a main file and S-2 by a -wal alone, so S-3 is the first one free.
    // Using S-2 would have put the new -wal over the old one.
    writeFile(withSuffix(file, ".corrupt-S-2-wal"), "old wal");

    const MoveAsideResult result = moveAside(file, "S");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.movedTo, withSuffix(file, ".corrupt-S-3"));
    EXPECT_EQ(readFile(result.movedTo), "main");
    EXPECT_EQ(readFile(withSuffix(result.movedTo, "-wal")), "wal");
    EXPECT_EQ(readFile(withSuffix(result.movedTo, "-shm")), "shm");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(withSuffix(file, "-wal")));
    // The files that held the earlier names must be left exactly as they were.
    EXPECT_EQ(readFile(withSuffix(file, ".corrupt-S")), "old");
    EXPECT_EQ(readFile(withSuffix(file, ".corrupt-S-2-wal")), "old wal");
}

}  // namespace
}  // namespace engine::test
