#pragma once

#include "platform/store/PrefsValue.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct PrefsDbOpen;

// The SQLite file behind PrefsStore: checks it on open, loads its rows, and
// writes batches through statements prepared once for its whole life.
// PrefsStore owns it and calls begin / clearAll / remove... / upsert... / commit once per
// commit, rollback if any step failed. Single-threaded.
class PrefsDb {
public:
    enum class Status {
        Ok,
        Damaged,  // opened, but unreadable or not a layout we can write: the caller moves it aside
        Failed,   // could not be opened or used here (permissions, I/O, a busy lock, ...)
    };

    // Creates the file if missing. Never modifies a file it reports Damaged.
    static PrefsDbOpen open(const std::filesystem::path& file);

    bool isOpen() const noexcept { return db_ != nullptr; }
    // Finalizes the statements and closes the connection; nothing works after.
    void close() noexcept;

    bool begin();
    bool clearAll();
    bool upsert(std::string_view key, const PrefsValue& value);
    bool remove(std::string_view key);
    bool commit();
    void rollback() noexcept;  // harmless when no transaction is open

    // Every row as the file holds it now that reads as a value of ours,
    // sorted by key; nullopt if the table cannot be read.
    std::optional<std::vector<PrefsEntry>> readAll() const;

    // SQLite's message for the last failed call.
    std::string lastError() const;

private:
    struct CloseDb {
        void operator()(sqlite3* db) const noexcept;
    };
    struct Finalize {
        void operator()(sqlite3_stmt* stmt) const noexcept;
    };
    using Stmt = std::unique_ptr<sqlite3_stmt, Finalize>;

    PrefsDb() = default;
    // Returns with the connection closed unless the result is Ok.
    static PrefsDbOpen openChecked(const std::filesystem::path& file);
    bool prepareStatements();
    bool run(const Stmt& stmt);

    // Declared first so it is closed after the statements are finalized.
    std::unique_ptr<sqlite3, CloseDb> db_;
    Stmt begin_;
    Stmt commit_;
    Stmt rollback_;
    Stmt clear_;
    Stmt upsert_;
    Stmt remove_;
};

struct PrefsDbOpen {
    PrefsDb::Status status = PrefsDb::Status::Failed;
    std::string detail;            // one line: why it is damaged or failed
    std::optional<PrefsDb> db;     // set when status is Ok
    std::vector<PrefsEntry> rows;  // everything stored, when status is Ok
    // Rows left in the file but not in rows: their value cannot be read as
    // their kind (a float beyond range, text where a number belongs, a kind
    // we do not know). One line each, naming the key and what it holds.
    std::vector<std::string> unreadable;
};

}  // namespace engine
