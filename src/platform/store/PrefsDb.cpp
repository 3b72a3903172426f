#include "platform/store/PrefsDb.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace {

// Marks the file as ours; anything else with tables in it is not understood.
constexpr int kApplicationId = 0x46505350;
constexpr int kSchemaVersion = 1;
constexpr int kRowRejected = -1;
// Another program holding the write lock is waited for this long per attempt,
// short enough that a frame hitches rather than stalls.
constexpr int kBusyWaitMs = 100;

// The whole layout: SQLite keeps this text verbatim, so comparing it checks
// every column's type and key at once. Changing it means a new schema version.
constexpr std::string_view kTableSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

std::string createSchemaSql() {
    return fmt::format("BEGIN;{};PRAGMA application_id = {};PRAGMA user_version = {};COMMIT;", kTableSql,
                       kApplicationId, kSchemaVersion);
}

// Failures of the machine rather than of the file: the store could not be
// used here, but the file may be fine. Everything else SQLite reports about a
// file that opened means the file is not one we can use.
bool isEnvironmentFailure(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_INTERRUPT:
        case SQLITE_AUTH:
            return true;
        case SQLITE_READONLY:
            // Plain read-only comes from the file's header; these from the directory.
            return rc == SQLITE_READONLY_DIRECTORY || rc == SQLITE_READONLY_CANTINIT ||
                   rc == SQLITE_READONLY_CANTLOCK;
        default:
            return false;
    }
}

std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

std::string_view columnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    const int bytes = sqlite3_column_bytes(stmt, col);
    return text == nullptr ? std::string_view{} : std::string_view(text, static_cast<std::size_t>(bytes));
}

// Steps sql to the end, handing each row to onRow; onRow returning false stops
// with kRowRejected. Otherwise returns SQLITE_OK or the failing code.
int query(sqlite3* db, const char* sql, const std::function<bool(sqlite3_stmt*)>& onRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(raw, &sqlite3_finalize);
    if (rc != SQLITE_OK) {
        return rc;
    }
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (!onRow(raw)) {
            return kRowRejected;
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int queryInt(sqlite3* db, const char* sql, int& out) {
    return query(db, sql, [&](sqlite3_stmt* s) {
        out = sqlite3_column_int(s, 0);
        return true;
    });
}

std::optional<float> parseFloat(std::string_view text) {
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Floats are kept as their shortest text: exact, and legible in a db browser.
std::optional<PrefsValue> decodeValue(sqlite3_stmt* stmt, std::int64_t type, int col) {
    const int storage = sqlite3_column_type(stmt, col);
    switch (type) {
        case static_cast<int>(PrefsType::Int): {
            if (storage != SQLITE_INTEGER) return std::nullopt;
            const std::int64_t v = sqlite3_column_int64(stmt, col);
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
                return std::nullopt;
            }
            return PrefsValue(static_cast<std::int32_t>(v));
        }
        case static_cast<int>(PrefsType::Float): {
            if (storage != SQLITE_TEXT) return std::nullopt;
            const auto v = parseFloat(columnText(stmt, col));
            if (!v) return std::nullopt;
            return PrefsValue(*v);
        }
        case static_cast<int>(PrefsType::String): {
            if (storage != SQLITE_TEXT) return std::nullopt;
            return PrefsValue(std::string(columnText(stmt, col)));
        }
        default:
            return std::nullopt;
    }
}

PrefsDbOpen failure(PrefsDb::Status status, std::string why) {
    PrefsDbOpen out;
    out.status = status;
    out.detail = oneLine(std::move(why));
    return out;
}

PrefsDbOpen damaged(std::string why) { return failure(PrefsDb::Status::Damaged, std::move(why)); }
PrefsDbOpen failed(std::string why) { return failure(PrefsDb::Status::Failed, std::move(why)); }

// Sorts a failed SQLite call into a damaged file vs. any other failure.
PrefsDbOpen verdict(sqlite3* db, int rc, std::string_view what) {
    std::string msg = fmt::format("{}: {}", what, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return isEnvironmentFailure(rc) ? failed(std::move(msg)) : damaged(std::move(msg));
}

// What a column holds, for a warning: its storage class and a short sight of it.
std::string describeColumn(sqlite3_stmt* stmt, int col) {
    constexpr std::size_t kShownChars = 40;
    switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_INTEGER: return fmt::format("the integer {}", sqlite3_column_int64(stmt, col));
        case SQLITE_FLOAT: return fmt::format("the real {}", sqlite3_column_double(stmt, col));
        case SQLITE_TEXT: {
            const std::string_view text = columnText(stmt, col);
            const bool cut = text.size() > kShownChars;
            return oneLine(fmt::format("the text '{}'{}", text.substr(0, kShownChars), cut ? "..." : ""));
        }
        case SQLITE_BLOB: return fmt::format("a blob of {} bytes", sqlite3_column_bytes(stmt, col));
        default: return "null";
    }
}

std::string_view kindName(std::int64_t type) {
    switch (type) {
        case static_cast<int>(PrefsType::Int): return "an int";
        case static_cast<int>(PrefsType::Float): return "a float";
        case static_cast<int>(PrefsType::String): return "a string";
        default: return {};
    }
}

// Why the row at stmt is not a value of ours, in one line.
std::string unreadableRow(sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
        return fmt::format("a row keyed by {} (keys are text)", describeColumn(s, 0));
    }
    const std::string key = oneLine(std::string(columnText(s, 0)));
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER || kindName(sqlite3_column_int64(s, 1)).empty()) {
        return fmt::format("'{}' is of an unknown kind ({})", key, describeColumn(s, 1));
    }
    return fmt::format("'{}' holds {}, which is not {}", key, describeColumn(s, 2),
                       kindName(sqlite3_column_int64(s, 1)));
}

// Every row of prefs that is a value of ours; the others are described in
// unreadable. Returns SQLITE_OK or the failing code.
int loadRows(sqlite3* db, std::vector<PrefsEntry>& rows, std::vector<std::string>& unreadable) {
    return query(db, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* s) {
        std::optional<PrefsValue> value;
        if (sqlite3_column_type(s, 0) == SQLITE_TEXT && sqlite3_column_type(s, 1) == SQLITE_INTEGER) {
            value = decodeValue(s, sqlite3_column_int64(s, 1), 2);
        }
        if (value) {
            rows.push_back(PrefsEntry{std::string(columnText(s, 0)), std::move(*value)});
        } else {
            unreadable.push_back(unreadableRow(s));
        }
        return true;
    });
}

bool nonEmptyFile(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    return !ec && size > 0;
}

}  // namespace

void PrefsDb::CloseDb::operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
void PrefsDb::Finalize::operator()(sqlite3_stmt* stmt) const noexcept { sqlite3_finalize(stmt); }

PrefsDbOpen PrefsDb::open(const std::filesystem::path& file) {
    // Checking a damaged file can leave SQLite's own empty side files behind;
    // only what was there before is the player's and gets moved aside.
    constexpr std::string_view kSideFiles[] = {"-wal", "-shm"};
    std::vector<std::filesystem::path> created;
    for (std::string_view suffix : kSideFiles) {
        std::filesystem::path side = file;
        side += std::string(suffix);
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(side, ec))) {
            created.push_back(std::move(side));
        }
    }
    PrefsDbOpen out = openChecked(file);
    if (out.status == Status::Damaged) {
        for (const auto& side : created) {
            std::error_code ec;
            std::filesystem::remove(side, ec);
        }
    }
    return out;
}

PrefsDbOpen PrefsDb::openChecked(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_regular_file(status)) {
            return failed("not a regular file");
        }
        // An empty file is a creation that was cut short (its rollback journal,
        // if any, holds nothing either: SQLite drops it), so it reads as no
        // store yet. Beside a non-empty write-ahead log it is not ours.
        std::filesystem::path wal = file;
        wal += "-wal";
        if (std::filesystem::file_size(file, ec) == 0 && !ec && nonEmptyFile(wal)) {
            return damaged("an empty file beside a write-ahead log");
        }
    }

    PrefsDb self;
    sqlite3* raw = nullptr;
    // Absolute, so that no name is read as one of SQLite's special ones.
    int rc = sqlite3_open_v2(std::filesystem::absolute(file, ec).c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    self.db_.reset(raw);
    if (rc != SQLITE_OK) {
        return verdict(raw, rc, "open");
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyWaitMs);
    if (sqlite3_db_readonly(raw, "main") == 1) {
        return failed("the file is read-only");
    }
    // Until the file is known good, closing must not checkpoint a WAL into it:
    // a damaged set is moved aside exactly as found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    PrefsDbOpen out;
    std::string problem;
    rc = query(raw, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
        const std::string_view line = columnText(s, 0);
        if (line != "ok" && problem.empty()) problem = std::string(line);
        return true;
    });
    if (rc != SQLITE_OK) {
        return verdict(raw, rc, "integrity check");
    }
    if (!problem.empty()) {
        return damaged("integrity check: " + problem);
    }
    // Known only once the header has been read: a write version SQLite does
    // not know makes the file read-only, though the file itself is writable.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        return damaged("the file's header forbids writing");
    }

    int appId = 0;
    int version = 0;
    int objects = 0;
    if ((rc = queryInt(raw, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = queryInt(raw, "PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = queryInt(raw, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK) {
        return verdict(raw, rc, "reading the header");
    }
    const bool fresh = objects == 0 && appId == 0 && version == 0;

    if (!fresh) {
        if (appId != kApplicationId) {
            return damaged("not a prefs database");
        }
        if (version != kSchemaVersion) {
            return damaged(fmt::format("unsupported schema version {}", version));
        }
        // Exactly our one table, as we declared it: an extra index, trigger
        // or view could make every later write fail or change what it does.
        std::vector<std::string> layout;
        rc = query(raw, "SELECT type, name, tbl_name, sql FROM sqlite_master", [&](sqlite3_stmt* s) {
            layout.push_back(fmt::format("{} {} {} {}", columnText(s, 0), columnText(s, 1), columnText(s, 2),
                                         columnText(s, 3)));
            return true;
        });
        if (rc != SQLITE_OK) {
            return verdict(raw, rc, "reading the table layout");
        }
        if (layout != std::vector<std::string>{fmt::format("table prefs prefs {}", kTableSql)}) {
            return damaged("unexpected prefs table layout");
        }
        // A row that is not a value of ours is not damage: the file is sound,
        // and throwing it away for one bad value would lose every other key.
        rc = loadRows(raw, out.rows, out.unreadable);
        if (rc != SQLITE_OK) {
            return verdict(raw, rc, "reading the rows");
        }
    }

    std::string mode;
    rc = query(raw, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) {
        mode = std::string(columnText(s, 0));
        return true;
    });
    if (rc != SQLITE_OK) {
        return verdict(raw, rc, "enabling WAL");
    }
    if (mode != "wal") {
        return failed(fmt::format("WAL journal not available (got '{}')", mode));
    }
    // NORMAL is enough: a killed process loses nothing committed; only power
    // loss could drop the last commits, never corrupt the file.
    if ((rc = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return verdict(raw, rc, "setting synchronous");
    }
    if (fresh && (rc = sqlite3_exec(raw, createSchemaSql().c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return verdict(raw, rc, "creating the schema");
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    if (!self.prepareStatements()) {
        return failed("preparing statements: " + self.lastError());
    }
    out.status = Status::Ok;
    out.db.emplace(std::move(self));
    return out;
}

bool PrefsDb::prepareStatements() {
    const auto prepare = [this](const char* sql, Stmt& into) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        into.reset(raw);
        return rc == SQLITE_OK;
    };
    // IMMEDIATE takes the write lock up front, so a busy lock is waited for
    // at BEGIN instead of failing halfway through the batch.
    return prepare("BEGIN IMMEDIATE", begin_) && prepare("COMMIT", commit_) && prepare("ROLLBACK", rollback_) &&
           prepare("DELETE FROM prefs", clear_) &&
           prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                   upsert_) &&
           prepare("DELETE FROM prefs WHERE key = ?1", remove_);
}

void PrefsDb::close() noexcept {
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    clear_.reset();
    upsert_.reset();
    remove_.reset();
    db_.reset();
}

bool PrefsDb::run(const Stmt& stmt) {
    const int rc = sqlite3_step(stmt.get());
    sqlite3_reset(stmt.get());
    return rc == SQLITE_DONE;
}

bool PrefsDb::begin() { return isOpen() && run(begin_); }
bool PrefsDb::clearAll() { return run(clear_); }
bool PrefsDb::commit() { return run(commit_); }

void PrefsDb::rollback() noexcept {
    if (isOpen() && sqlite3_get_autocommit(db_.get()) == 0) {
        run(rollback_);
    }
}

bool PrefsDb::upsert(std::string_view key, const PrefsValue& value) {
    sqlite3_stmt* s = upsert_.get();
    // A null pointer would bind SQL NULL rather than an empty text.
    const auto text = [](std::string_view v) { return v.data() != nullptr ? v.data() : ""; };
    // SQLITE_STATIC is safe: every call rebinds all three parameters before stepping.
    sqlite3_bind_text(s, 1, text(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
    char buf[32];
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(s, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        const auto res = fmt::format_to_n(buf, sizeof buf, "{}", *f);
        sqlite3_bind_text(s, 3, buf, static_cast<int>(res.size), SQLITE_STATIC);
    } else {
        const auto& str = std::get<std::string>(value);
        sqlite3_bind_text(s, 3, text(str), static_cast<int>(str.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
}

bool PrefsDb::remove(std::string_view key) {
    sqlite3_stmt* s = remove_.get();
    sqlite3_bind_text(s, 1, key.data() != nullptr ? key.data() : "", static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
}

std::optional<std::vector<PrefsEntry>> PrefsDb::readAll() const {
    if (!isOpen()) {
        return std::nullopt;
    }
    std::vector<PrefsEntry> rows;
    std::vector<std::string> unreadable;
    if (loadRows(db_.get(), rows, unreadable) != SQLITE_OK) {
        return std::nullopt;
    }
    std::sort(rows.begin(), rows.end(), [](const PrefsEntry& a, const PrefsEntry& b) { return a.key < b.key; });
    return rows;
}

std::string PrefsDb::lastError() const { return db_ ? sqlite3_errmsg(db_.get()) : "no database"; }

}  // namespace engine
