// Prefs store: in-memory reads against a raw SQLite write, and one frame's
// commit against the same batch written straight through SQLite.
#include "platform/store/PrefsStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

// Each benchmark declares its BenchDir before the store or connection, so it is destroyed last and
// the database is closed before its files are removed.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
        // buffer, and path_ can be set only afterwards.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    ~BenchDir() {
        // With an error_code, a failed removal is ignored instead of throwing out of the
        // destructor, which would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path file(const char* name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

constexpr int kBatch = 50;

// The keys a frame of progress typically touches; fixed so runs compare.
const std::array<std::string, kBatch>& batchKeys() {
    // Built on the first call and shared from then on. The benchmarks first call this before their
    // timed loops, so building the strings is not measured.
    static const auto keys = [] {
        std::array<std::string, kBatch> k;
        for (int i = 0; i < kBatch; ++i) k[i] = "level" + std::to_string(i) + ".best_time";
        return k;
    }();
    return keys;
}

std::unique_ptr<engine::PrefsStore> openStore(const std::filesystem::path& path) {
    auto result = engine::PrefsStore::open(path);
    if (!result.ok()) throw std::runtime_error(result.error().message);
    return result.takeStore();
}

// A bare connection with the store's schema and pragmas.
class RawDb {
public:
    // Needs a path with no prefs table yet, since a plain CREATE TABLE fails on an existing one.
    // The table must exist before the upsert is prepared, because SQLite checks a statement
    // against the schema when compiling it.
    explicit RawDb(const std::filesystem::path& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("open");
        exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;");
        upsert_ = prepare("INSERT INTO prefs(key, type, value) VALUES(?1, 0, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
        begin_ = prepare("BEGIN");
        commit_ = prepare("COMMIT");
    }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    // Statements are finalised before the connection closes; sqlite3_close_v2 would otherwise keep
    // it open until the last one is gone.
    ~RawDb() {
        for (sqlite3_stmt* s : {upsert_, begin_, commit_}) sqlite3_finalize(s);
        sqlite3_close_v2(db_);
    }

    void upsert(const std::string& key, int value) {
        // SQLITE_STATIC means SQLite keeps the pointer without copying the text, so key must stay
        // unchanged until the step below has run.
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        step(upsert_);
    }
    void begin() { step(begin_); }
    void commit() { step(commit_); }

private:
    void exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
    }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
        return s;
    }
    // Suits only statements that return no rows, as SQLITE_DONE is the one result accepted. The
    // reset makes the statement ready to bind and run again.
    void step(sqlite3_stmt* s) {
        if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(s);
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
};

// Reads one key out of 350: the 300 stat keys plus the 50 batch keys.
void BM_StoreGetInt(benchmark::State& state) {
    BenchDir dir;
    auto store = openStore(dir.file("prefs.db"));
    // A few hundred keys, about what a full save holds.
    for (int i = 0; i < 300; ++i) store->setInt("stat" + std::to_string(i), i);
    for (const auto& key : batchKeys()) store->setInt(key, 1);
    store->flush();
    const std::string_view key = batchKeys()[17];
    for (auto _ : state) {
        // The result is otherwise unused, so without DoNotOptimize the compiler could drop the
        // read being measured.
        benchmark::DoNotOptimize(store->getInt(key));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreGetInt);

// No BEGIN is issued, so each upsert is a transaction of its own. The first inserts the row and
// the later ones update it.
void BM_RawSqliteUpsert(benchmark::State& state) {
    BenchDir dir;
    RawDb db(dir.file("raw.db"));
    const std::string& key = batchKeys()[17];
    int value = 0;
    for (auto _ : state) {
        db.upsert(key, ++value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawSqliteUpsert);

void BM_StoreCommit50(benchmark::State& state) {
    BenchDir dir;
    auto store = openStore(dir.file("prefs.db"));
    // Writing and flushing the keys first keeps their creation out of the timing. The loop counts
    // from 1, so each frame sets a value different from the last.
    for (const auto& key : batchKeys()) store->setInt(key, 0);
    store->flush();
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (const auto& key : batchKeys()) store->setInt(key, value);
        if (!store->commitFrame()) state.SkipWithError("commit failed");
    }
    // Counts keys, not frames: 1000 iterations report 50,000 items, which compares directly with
    // the raw transaction below.
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_StoreCommit50);

void BM_RawSqliteTxn50(benchmark::State& state) {
    BenchDir dir;
    RawDb db(dir.file("raw.db"));
    // These untimed inserts make each timed upsert take the DO UPDATE path, with one commit for
    // every 50 rows.
    for (const auto& key : batchKeys()) db.upsert(key, 0);
    int value = 0;
    for (auto _ : state) {
        ++value;
        db.begin();
        for (const auto& key : batchKeys()) db.upsert(key, value);
        db.commit();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_RawSqliteTxn50);

}  // namespace
