#pragma once

#include "platform/core/Log.h"
#include "platform/store/PrefsDb.h"
#include "platform/store/PrefsValue.h"
#include "platform/store/StoreLock.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// Receives each message as it happens, one line (no trailing newline):
// warnings for what the store recovered from or is retrying, errors for
// changes lost.
using PrefsLog = std::function<void(LogLevel, std::string_view)>;

enum class OpenError {
    Locked,  // another running copy of the game (or another open here) holds the store
    Io,      // the store cannot be created or written at all (directory, permissions, I/O)
};

struct OpenFailure {
    OpenError kind;
    std::string message;  // names the path; fit to show the player
};

class PrefsOpenResult;

// The game's persistent key/value store; all player progress lives here.
//
// Lifecycle:
//  - The app opens it once at startup with PrefsStore::open (usually at
//    defaultStorePath()) and keeps it until exit. On OpenError::Locked it
//    should exit with its own exit code: another copy is running.
//  - Game code reads and writes from the main thread during frames. Reads
//    are served from memory and never touch the disk.
//  - The engine calls commitFrame() at the end of every frame; it writes
//    what changed that frame in one transaction, and nothing if nothing did.
//    After a failed write it backs off, retrying after 1, 2, 4 ... frames (at
//    most kMaxRetryFrames), so a full disk does not cost a write per frame.
//  - flush() writes pending changes right away, for callers that cannot wait
//    for the end of the frame; an app flushes once more before exiting and
//    reports changes it could not save.
//  - If the file is deleted while the store is open, the next write notices
//    (the open file has no name left), warns and writes the whole store anew
//    at the path.
//  - Destroying the store (orderly exit) writes what is still pending, closes
//    the file and then releases the lock.
// A killed process loses only what had not been committed yet.
// Not thread-safe.
class PrefsStore {
public:
    // Creates the parent directory if needed and takes the single-writer
    // lock on the file itself (so any path to it meets the same lock). A
    // file that opens but cannot be used (damaged, or a layout other than
    // ours) is moved aside with its -wal and -shm (never deleted), reported
    // once through log, and the store starts empty.
    static PrefsOpenResult open(const std::filesystem::path& path, PrefsLog log = {});

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;
    ~PrefsStore();

    // A missing key, or one holding another type, yields def. So does a
    // row of the file that cannot be read as its kind (text where a float
    // belongs, a float beyond range): open warns once about each, keeps it in
    // the file untouched until the key is written or deleteAll, and hasKey
    // says false for it.
    std::int32_t getInt(std::string_view key, std::int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, std::string_view def = {}) const;
    bool hasKey(std::string_view key) const;

    // Replace value and type. Writing what the key already holds (same type,
    // same bits) is free and leaves nothing to commit.
    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    // Removes one key (deleting one that is not there leaves nothing to commit).
    void deleteKey(std::string_view key);
    void deleteAll();

    // Both write every pending change in one transaction. They return false
    // if the write failed (or, for commitFrame, was put off by the back-off);
    // the changes then stay pending and are retried. The failure is logged
    // once, as a warning, not every frame.
    bool commitFrame();
    bool flush();

    // Routes later messages elsewhere; returns the previous receiver.
    PrefsLog replaceLog(PrefsLog log);

    // Everything stored, sorted by key.
    std::vector<PrefsEntry> entries() const;
    // What the file itself holds now, sorted by key; nullopt if it cannot be
    // read back.
    std::optional<std::vector<PrefsEntry>> savedEntries() const;

    // Longest wait between two commitFrame attempts after failures.
    static constexpr unsigned kMaxRetryFrames = 64;

    // Keys waiting to be written or deleted; a pending deleteAll counts as one.
    std::size_t dirtyCount() const noexcept;
    // Transactions written since open.
    std::uint64_t commitCount() const noexcept { return commitCount_; }
    const std::filesystem::path& path() const noexcept { return path_; }

private:
    struct Slot {
        PrefsValue value;
        bool dirty = false;
    };
    // Deliberately not noexcept: that makes the standard library cache each
    // node's hash, so a lookup compares hashes instead of rehashing keys
    // along the bucket.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    // Transparent hash and equality: lookups by string_view do not allocate.
    using Map = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

    PrefsStore(std::filesystem::path path, StoreLock lock, PrefsDb db, PrefsLog log);

    const PrefsValue* find(std::string_view key) const;
    template <class T, class V>
    void assign(std::string_view key, const V& value);
    bool writePending();
    bool reopenDeleted(std::string& why);
    void say(LogLevel level, std::string_view text) const;

    std::filesystem::path path_;
    // Declared before db_ so SQLite has closed the file before the lock goes.
    // Empty only while a deleted file could not be written anew yet.
    std::optional<StoreLock> lock_;
    PrefsDb db_;
    PrefsLog log_;
    Map values_;
    // Nodes of values_ changed since the last commit; unordered_map nodes
    // stay put on rehash, so the pointers remain valid until deleteAll.
    std::vector<Map::value_type*> dirty_;
    // Keys to delete from the file at the next commit, before the upserts.
    std::set<std::string, std::less<>> deleted_;
    bool clearPending_ = false;
    bool unreadableOnDisk_ = false;  // the file holds rows that did not load
    bool commitFailing_ = false;
    bool rewritePending_ = false;  // the file was deleted; memory goes to a new one
    unsigned retryDelayFrames_ = 0;
    unsigned framesUntilRetry_ = 0;
    std::uint64_t commitCount_ = 0;
};

// Either an open store or why it could not be opened.
class PrefsOpenResult {
public:
    static PrefsOpenResult success(std::unique_ptr<PrefsStore> store);
    static PrefsOpenResult failure(OpenError kind, std::string message);

    bool ok() const noexcept { return std::holds_alternative<std::unique_ptr<PrefsStore>>(value_); }
    // Precondition: ok(). Leaves the result empty.
    std::unique_ptr<PrefsStore> takeStore();
    // Precondition: !ok().
    const OpenFailure& error() const;

private:
    explicit PrefsOpenResult(std::variant<std::unique_ptr<PrefsStore>, OpenFailure> value)
        : value_(std::move(value)) {}

    std::variant<std::unique_ptr<PrefsStore>, OpenFailure> value_;
};

}  // namespace engine
