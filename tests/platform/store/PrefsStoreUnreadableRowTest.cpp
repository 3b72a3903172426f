// A row whose value cannot be read as its kind is not a damaged store: the
// key reads as the default, open warns once, and every other key is kept.
#include "FaultyVfs.h"
#include "StoreTestSupport.h"

#include <signal.h>

#include <bit>
#include <cmath>
#include <limits>
#include <optional>

namespace engine::test {
namespace {

// Plants rows the store cannot read, or can only just read, in a saved prefs file, then reopens
// the store and checks getters, log and file. The usual path is seedSave, rawExec on a plain
// connection, then open, with the earlier store closed before the next step touches the file.
// Warnings from open() gather in logged_, so it has to be cleared before a new count means
// anything. The getters are given defaults that differ from the seeded and planted values, so a
// fallback cannot pass for a read.
constexpr std::int32_t kIntDefault = -777;
// -7.5 is exact in binary, so the plain == comparisons with it further down need no tolerance.
constexpr float kFloatDefault = -7.5f;
constexpr std::string_view kStringDefault = "<default>";

// Every row as the file holds it, in SQL's own quoting, read without the store.
std::vector<std::string> rawRows(const std::filesystem::path& file) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    // Read-only without the create flag: a missing file fails to open instead of appearing as an
    // empty database. A failed open or prepare gives an empty list, not a test failure.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // quote() keeps the storage class visible: text 2.5 comes back as '2.5' in quotes, the
        // number as 2.5 and SQL NULL as the word NULL, so no column is a null pointer for fmt. The
        // ordering makes two reads comparable as lists.
        if (sqlite3_prepare_v2(db, "SELECT quote(key), quote(type), quote(value) FROM prefs ORDER BY key", -1,
                               &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                rows.push_back(fmt::format("{} {} {}", reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                           reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                                           reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2))));
            }
        }
        // Finalizing a null statement is a no-op, so this also covers a failed prepare.
        sqlite3_finalize(stmt);
    }
    // Runs after a failed open too, since SQLite may hand back a handle that still has to be
    // released.
    sqlite3_close_v2(db);
    return rows;
}

// Looks at file names directly inside dir, not in subdirectories. The directory has to exist, or
// the iterator throws.
std::vector<std::filesystem::path> movedAside(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(entry.path());
    }
    return found;
}

// The player's save around the row under test.
void seedSave(const std::filesystem::path& path) {
    // Opened without a log callback, so nothing logged here can reach logged_ and disturb the
    // counts.
    auto result = PrefsStore::open(path);
    ASSERT_TRUE(result.ok()) << result.error().message;
    // There is no flush: the three writes have to be in the file once the store is destroyed at
    // the end of this function, because callers go on to edit that file directly.
    auto store = result.takeStore();
    store->setInt("score", 5000);
    store->setString("Customized1", "true");
    store->setFloat("FireY", 200.0f);
}

void expectSaveKept(const PrefsStore& store) {
    EXPECT_EQ(store.getInt("score"), 5000);
    EXPECT_EQ(store.getString("Customized1"), "true");
    EXPECT_EQ(store.getFloat("FireY"), 200.0f);
}

// Floats are compared by their bits because == would take -0 for 0 and would reject NaN against
// NaN, and the table below has a row for both.
bool sameValue(const PrefsValue& a, const PrefsValue& b) {
    // Has to come first: std::get<float>(b) throws if b holds another type.
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// Both columns are pasted into the INSERT unchanged, so the quotes matter: 7 plants an integer,
// '7' would plant text.
struct RowCase {
    const char* kind;   // the type column, as SQL
    const char* value;  // the value column, as SQL
    std::optional<PrefsValue> reads;  // nullopt: unreadable, every getter gives its default
};

// Value kinds (the type column) by what SQLite stores in the value column.
// Only the form the store itself writes reads as a value: ints as 32-bit
// integers, floats as text a float holds, strings as text.
const std::vector<RowCase>& rowCases() {
    const float inf = std::numeric_limits<float>::infinity();
    // The limits are tested from both sides. 2147483648 is one above the largest 32-bit integer
    // and -2147483649 one below the smallest. The largest float is about 3.4028235e38, so 3.5e38
    // does not fit; 1e-45 rounds to the smallest denormal, about 1.4e-45, while 1e-50 is too small
    // for any float but zero. ' 2.5' and '2.5x' hold a number but are not one from first to last
    // character.
    static const std::vector<RowCase> cases{
        // int
        {"0", "7", PrefsValue(std::int32_t{7})},
        {"0", "-2147483648", PrefsValue(std::numeric_limits<std::int32_t>::min())},
        {"0", "2147483648", std::nullopt},
        {"0", "-2147483649", std::nullopt},
        {"0", "3.5", std::nullopt},
        {"0", "'12'", std::nullopt},
        {"0", "'abc'", std::nullopt},
        {"0", "x'07'", std::nullopt},
        {"0", "NULL", std::nullopt},
        // float
        {"1", "'2.5'", PrefsValue(2.5f)},
        {"1", "'-0'", PrefsValue(-0.0f)},
        {"1", "'3.4028235e+38'", PrefsValue(std::numeric_limits<float>::max())},
        {"1", "'1e-45'", PrefsValue(std::numeric_limits<float>::denorm_min())},
        {"1", "'-inf'", PrefsValue(-inf)},
        {"1", "'nan'", PrefsValue(std::numeric_limits<float>::quiet_NaN())},
        {"1", "'abc'", std::nullopt},
        {"1", "''", std::nullopt},
        {"1", "'3.5e38'", std::nullopt},
        {"1", "'-1e39'", std::nullopt},
        {"1", "'1e-50'", std::nullopt},
        {"1", "' 2.5'", std::nullopt},
        {"1", "'2.5x'", std::nullopt},
        {"1", "2.5", std::nullopt},
        {"1", "2", std::nullopt},
        {"1", "x'3235'", std::nullopt},
        {"1", "NULL", std::nullopt},
        // string
        {"2", "'Jo'", PrefsValue(std::string("Jo"))},
        {"2", "''", PrefsValue(std::string())},
        {"2", "5", std::nullopt},
        {"2", "2.5", std::nullopt},
        {"2", "x'6869'", std::nullopt},
        {"2", "NULL", std::nullopt},
        // kinds the store does not have
        {"3", "'x'", std::nullopt},
        {"-1", "1", std::nullopt},
        {"99", "1", std::nullopt},
        {"'float'", "'2.5'", std::nullopt},
    };
    return cases;
}

using PrefsStoreUnreadableRow = StoreTest;

TEST_F(PrefsStoreUnreadableRow, ReadsAsTheDefaultWithOneWarningAndTheRestIsKept) {
    for (const RowCase& c : rowCases()) {
        SCOPED_TRACE(fmt::format("type {}, value {}", c.kind, c.value));
        // Every case plants the same key, FireX, so the file of the previous case has to go first.
        std::filesystem::remove_all(storePath().parent_path());
        logged_.clear();
        seedSave(storePath());
        rawExec(storePath(), fmt::format("INSERT INTO prefs(key, type, value) VALUES('FireX', {}, {});", c.kind, c.value));
        // An ASSERT inside seedSave or rawExec leaves only that helper; this stops the test as
        // well.
        ASSERT_FALSE(HasFatalFailure());
        const std::vector<std::string> onDisk = rawRows(storePath());

        {
            // The store lives in its own block so that it is closed before the file is read again;
            // a row rewritten on closing would show up too.
            auto store = open();
            ASSERT_NE(store, nullptr);
            EXPECT_TRUE(movedAside(storePath().parent_path()).empty());
            expectSaveKept(*store);
            if (c.reads) {
                // front() is evaluated only when the check fails, and then the list is not empty.
                EXPECT_TRUE(logged_.empty()) << logged_.front();
                // Asserted, not just expected, because the next line indexes into the entries.
                ASSERT_EQ(store->entries().size(), 4u);
                const PrefsValue held = store->entries()[1].value;  // sorted: Customized1, FireX, FireY, score
                EXPECT_TRUE(sameValue(held, *c.reads)) << formatValue(held);
            } else {
                // To callers the row is absent: no key, no entry (three are left, not four), and
                // the caller's own default from the getter of any type.
                EXPECT_FALSE(store->hasKey("FireX"));
                EXPECT_EQ(store->getInt("FireX", kIntDefault), kIntDefault);
                EXPECT_EQ(store->getFloat("FireX", kFloatDefault), kFloatDefault);
                EXPECT_EQ(store->getString("FireX", kStringDefault), kStringDefault);
                EXPECT_EQ(store->entries().size(), 3u);
                ASSERT_EQ(logged_.size(), 1u);
                EXPECT_TRUE(logged_[0].starts_with("warning: prefs store " + storePath().string() + ": 'FireX' "))
                    << logged_[0];
                EXPECT_EQ(logged_[0].find('\n'), std::string::npos);
            }
        }
        EXPECT_EQ(rawRows(storePath()), onDisk) << "the file keeps the row as written";
    }
}

TEST_F(PrefsStoreUnreadableRow, TheWarningSaysWhatTheRowHolds) {
    struct Case {
        const char* row;  // key, type, value as SQL
        std::string_view says;
    };
    // The quoted part follows the column at fault: a bad value is shown for types 0 to 2, but for
    // type 99 the warning shows the type itself, not the value 1. In the last case the line break
    // in the key comes out as a space, so the warning stays one line.
    const Case cases[] = {
        {"'FireX', 1, 'abc'", "'FireX' holds the text 'abc', which is not a float"},
        {"'FireX', 1, ''", "'FireX' holds the text '', which is not a float"},
        {"'FireX', 1, '3.5e38'", "'FireX' holds the text '3.5e38', which is not a float"},
        {"'score', 0, 2147483648", "'score' holds the integer 2147483648, which is not an int"},
        {"'name', 2, x'0102'", "'name' holds a blob of 2 bytes, which is not a string"},
        {"'mode', 99, 1", "'mode' is of an unknown kind (the integer 99)"},
        {"x'01', 0, 1", "a row keyed by a blob of 1 bytes (keys are text)"},
        {"'a\nb', 1, 'x'", "'a b' holds the text 'x', which is not a float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        std::filesystem::remove_all(storePath().parent_path());
        logged_.clear();
        seedSave(storePath());
        // OR REPLACE is for the 'score' case, whose key seedSave has already written.
        rawExec(storePath(), fmt::format("INSERT OR REPLACE INTO prefs(key, type, value) VALUES({});", c.row));
        auto store = open();
        ASSERT_NE(store, nullptr);
        const std::vector<std::string> expected{fmt::format(
            "warning: prefs store {}: {}; it reads as the default until it is written", storePath().string(), c.says)};
        // Comparing whole lists also checks that there is exactly one warning.
        EXPECT_EQ(logged_, expected);
    }
}

TEST_F(PrefsStoreUnreadableRow, WritingTheKeyOrDeletingAllReplacesTheRow) {
    seedSave(storePath());
    // Two bad rows, so that repairing one can be told apart from repairing both.
    rawExec(storePath(), "INSERT INTO prefs(key, type, value) VALUES('FireX', 1, 'abc'), ('ZoomX', 1, '');");
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(logged_.size(), 2u) << "one warning per row";
        store->setFloat("FireX", 300.0f);
    }
    logged_.clear();
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getFloat("FireX"), 300.0f);
        EXPECT_EQ(logged_.size(), 1u) << "only ZoomX is left unreadable";
        expectSaveKept(*store);
    }

    // A file with nothing but an unreadable row still has something to delete.
    std::filesystem::remove_all(storePath().parent_path());
    std::filesystem::create_directories(storePath().parent_path());
    // The temporary store is destroyed at the end of this statement, which closes it before
    // rawExec changes the file.
    PrefsStore::open(storePath()).takeStore()->setFloat("FireX", 1.0f);
    // Only the value changes; the row keeps its float type and so becomes unreadable.
    rawExec(storePath(), "UPDATE prefs SET value = 'abc';");
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        store->deleteAll();
        // The store has no readable entry to delete, yet the delete counts as one change, because
        // the row in the file still has to go.
        EXPECT_EQ(store->dirtyCount(), 1u);
        EXPECT_TRUE(store->flush());
    }
    EXPECT_TRUE(rawRows(storePath()).empty());
}

// The write that replaces an unreadable row, cut short at any step, leaves
// the old row or the new value and never a store to throw away.
TEST_F(PrefsStoreUnreadableRow, AReplacementKilledAtAnyStepKeepsTheSave) {
    bool completed = false;
    // Step n kills the child before its n-th change to a file, so the loop walks through the whole
    // write and ends with the first n the child outlives. The cap of 500 stops a run that would
    // not finish; the check after the loop then fails.
    for (int step = 1; !completed && step < 500; ++step) {
        SCOPED_TRACE(fmt::format("killed before file step {}", step));
        std::filesystem::remove_all(storePath().parent_path());
        logged_.clear();
        seedSave(storePath());
        rawExec(storePath(), "INSERT INTO prefs(key, type, value) VALUES('FireX', 1, '3.5e38');");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(
            writeKilledAtStep(storePath(), step, [](PrefsStore& store) { store.setFloat("FireX", 300.0f); }, completed));

        // Opens what the child left behind. The parent holds no store across the fork, since
        // seedSave has closed its own.
        auto store = open();
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(movedAside(storePath().parent_path()).empty());
        expectSaveKept(*store);
        // The default stands for the old row. With step 1, for example, the child dies before
        // changing anything, so this reads -7.5 and open warns once.
        const float fireX = store->getFloat("FireX", kFloatDefault);
        if (completed) {
            EXPECT_EQ(fireX, 300.0f);
        } else {
            EXPECT_TRUE(fireX == 300.0f || fireX == kFloatDefault) << fireX;
        }
        // Value and log have to agree: the new value comes with no warning, the old row with one.
        EXPECT_EQ(logged_.size(), fireX == 300.0f ? 0u : 1u);
    }
    EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace engine::test
