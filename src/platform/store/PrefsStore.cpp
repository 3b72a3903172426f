/*
 * Keeps preferences in memory and writes changes to SQLite in batches. Opening takes the lock,
 * checks the database, sets a damaged one aside and loads the rows; getters then read memory
 * alone. Setters and deletes change memory at once and record what the file still lacks in dirty_,
 * deleted_ and clearPending_. commitFrame, flush and the destructor all go through writePending,
 * which applies that record in one transaction and forgets it only after the commit succeeds.
 */
#include "platform/store/PrefsStore.h"

#include "platform/store/PrefsPaths.h"
#include "platform/store/PrefsQuarantine.h"

#include <algorithm>
#include <bit>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace engine {
namespace {

// "Same value" means same bits, so 0.0f -> -0.0f is a change and NaN -> the
// same NaN is not.
bool sameAs(std::int32_t held, std::int32_t value) { return held == value; }
bool sameAs(float held, float value) {
    return std::bit_cast<std::uint32_t>(held) == std::bit_cast<std::uint32_t>(value);
}
bool sameAs(const std::string& held, std::string_view value) { return held == value; }

}  // namespace

PrefsOpenResult PrefsOpenResult::success(std::unique_ptr<PrefsStore> store) {
    return PrefsOpenResult(std::move(store));
}

PrefsOpenResult PrefsOpenResult::failure(OpenError kind, std::string message) {
    return PrefsOpenResult(OpenFailure{kind, std::move(message)});
}

// Moves the pointer out, so a second call returns null. std::get throws std::bad_variant_access if
// the result holds a failure; error() does the same on a success.
std::unique_ptr<PrefsStore> PrefsOpenResult::takeStore() {
    return std::move(std::get<std::unique_ptr<PrefsStore>>(value_));
}

const OpenFailure& PrefsOpenResult::error() const { return std::get<OpenFailure>(value_); }

namespace {

PrefsOpenResult lockFailure(LockAttempt& attempt, const std::filesystem::path& path) {
    if (attempt.heldElsewhere) {
        return PrefsOpenResult::failure(
            OpenError::Locked,
            fmt::format("prefs store {} is in use by another running copy of the game", path.string()));
    }
    return PrefsOpenResult::failure(OpenError::Io, std::move(attempt.error));
}

}  // namespace

PrefsOpenResult PrefsStore::open(const std::filesystem::path& path, PrefsLog log) {
    if (auto problem = storePathProblem(path)) {
        return PrefsOpenResult::failure(OpenError::Io, std::move(*problem));
    }
    // A bare file name has no parent, and there is then no directory to create.
    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            return PrefsOpenResult::failure(
                OpenError::Io, fmt::format("cannot create directory {} for the prefs store: {}",
                                           path.parent_path().string(), ec.message()));
        }
    }

    LockAttempt attempt = StoreLock::tryAcquire(path);
    if (!attempt.lock) {
        return lockFailure(attempt, path);
    }

    // Only looked at while holding the lock, so nobody else is writing it.
    PrefsDbOpen opened = PrefsDb::open(path);
    if (opened.status == PrefsDb::Status::Damaged) {
        // Moved while still locked: the set goes aside as one.
        MoveAsideResult moved = moveAside(path, corruptStampNow());
        if (!moved.ok) {
            return PrefsOpenResult::failure(
                OpenError::Io, fmt::format("prefs store {} is damaged ({}) and could not be moved aside: {}",
                                           path.string(), opened.detail, moved.error));
        }
        if (log) {
            log(LogLevel::Warning,
                fmt::format("prefs store {} is unreadable ({}); moved it to {} and started empty", path.string(),
                            opened.detail, moved.movedTo.string()));
        }
        // The damaged file has left this path, so the lock is taken on the path again before a
        // fresh database is made there. The right side runs first, so the old lock is held until
        // the new attempt returns.
        attempt = StoreLock::tryAcquire(path);
        if (!attempt.lock) {
            return lockFailure(attempt, path);
        }
        opened = PrefsDb::open(path);
    }
    // Also catches a second Damaged result: a store is set aside at most once per open.
    if (opened.status != PrefsDb::Status::Ok) {
        return PrefsOpenResult::failure(
            OpenError::Io, fmt::format("cannot open prefs store {}: {}", path.string(), opened.detail));
    }

    std::unique_ptr<PrefsStore> store(
        new PrefsStore(path, std::move(*attempt.lock), std::move(*opened.db), std::move(log)));
    for (const std::string& row : opened.unreadable) {
        store->say(LogLevel::Warning, fmt::format("prefs store {}: {}; it reads as the default until it is written",
                                                  path.string(), row));
    }
    // Remembers that the file holds rows memory knows nothing about; deleteKey and deleteAll would
    // otherwise treat those keys as absent and leave the rows in place.
    store->unreadableOnDisk_ = !opened.unreadable.empty();
    store->values_.reserve(opened.rows.size());
    // Loaded rows start clean, since memory and file agree on them.
    for (PrefsEntry& row : opened.rows) {
        store->values_.emplace(std::move(row.key), Slot{std::move(row.value), false});
    }
    return PrefsOpenResult::success(std::move(store));
}

PrefsStore::PrefsStore(std::filesystem::path path, StoreLock lock, PrefsDb db, PrefsLog log)
    : path_(std::move(path)), lock_(std::move(lock)), db_(std::move(db)), log_(std::move(log)) {}

PrefsStore::~PrefsStore() {
    // Counted before the write, because a failed attempt that had to rebuild a deleted file marks
    // every entry dirty and would inflate the number.
    const std::size_t pending = dirtyCount();
    if (!writePending()) {
        say(LogLevel::Error, fmt::format("prefs store {}: {} unsaved change(s) lost at exit", path_.string(), pending));
    }
    // The connection closes before the lock (member order).
}

void PrefsStore::say(LogLevel level, std::string_view text) const {
    if (log_) {
        log_(level, text);
    }
}

PrefsLog PrefsStore::replaceLog(PrefsLog log) { return std::exchange(log_, std::move(log)); }

const PrefsValue* PrefsStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second.value;
}

// Kinds are not converted: a key holding the float 2.0 gives def here, although hasKey reports
// true for it. getFloat and getString work the same way.
std::int32_t PrefsStore::getInt(std::string_view key, std::int32_t def) const {
    const PrefsValue* v = find(key);
    const auto* i = v ? std::get_if<std::int32_t>(v) : nullptr;
    return i ? *i : def;
}

float PrefsStore::getFloat(std::string_view key, float def) const {
    const PrefsValue* v = find(key);
    const auto* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : def;
}

std::string PrefsStore::getString(std::string_view key, std::string_view def) const {
    const PrefsValue* v = find(key);
    const auto* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(def);
}

bool PrefsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// T is the stored kind and V the argument type; they differ for strings, which arrive as a
// string_view. A new key is inserted, a value of the same kind is compared and then overwritten,
// and a value of another kind is replaced along with its kind.
template <class T, class V>
void PrefsStore::assign(std::string_view key, const V& value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Slot{PrefsValue(std::in_place_type<T>, value), false}).first;
    } else if (auto* held = std::get_if<T>(&it->second.value)) {
        // Setting an unchanged value queues nothing, so callers can repeat a set every frame
        // without causing writes.
        if (sameAs(*held, value)) {
            return;
        }
        *held = value;
    } else {
        it->second.value.template emplace<T>(value);
    }
    // The flag keeps each entry in dirty_ at most once. Setting a new key to 5 and then 6 queues
    // it on the first call and only updates the value on the second, so one upsert writes 6.
    if (!it->second.dirty) {
        it->second.dirty = true;
        dirty_.push_back(&*it);
    }
}

void PrefsStore::setInt(std::string_view key, std::int32_t value) { assign<std::int32_t>(key, value); }
void PrefsStore::setFloat(std::string_view key, float value) { assign<float>(key, value); }
void PrefsStore::setString(std::string_view key, std::string_view value) { assign<std::string>(key, value); }

void PrefsStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        // Only a row that did not load can be in the file and not in memory.
        if (unreadableOnDisk_ && !clearPending_) deleted_.emplace(key);
        return;
    }
    // dirty_ holds pointers into values_, so the entry must leave it before being erased, or the
    // next write would follow a dangling pointer.
    if (it->second.dirty) dirty_.erase(std::find(dirty_.begin(), dirty_.end(), &*it));
    values_.erase(it);
    // A pending clear already empties the table before anything else is written, so no separate
    // removal is needed.
    if (!clearPending_) deleted_.emplace(key);
}

void PrefsStore::deleteAll() {
    // Memory mirrors disk plus pending changes, except for rows that did not
    // read as values: with neither there is nothing on disk to delete.
    if (values_.empty() && !unreadableOnDisk_) {
        return;
    }
    values_.clear();
    dirty_.clear();
    deleted_.clear();
    // Sets made after this land in dirty_ and are written after the clear, so they survive it.
    clearPending_ = true;
}

// Returns false without trying while waiting out the delay set by an earlier failure.
bool PrefsStore::commitFrame() {
    if (framesUntilRetry_ > 0) {
        --framesUntilRetry_;
        return false;
    }
    return writePending();
}

// Ignores the retry delay and tries at once; a failure here still lengthens it.
bool PrefsStore::flush() { return writePending(); }

// The open file has no name left: close it (SQLite first, then the lock),
// make a new file at the path and mark everything in memory to go there.
bool PrefsStore::reopenDeleted(std::string& why) {
    db_.close();
    lock_.reset();
    std::error_code ec;
    if (path_.has_parent_path()) {
        std::filesystem::create_directories(path_.parent_path(), ec);
    }
    // Side files left at the path belonged to the deleted file (it was ours,
    // locked) and would be replayed into the new one; memory has it all.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) {
        for (const char* suffix : {"-wal", "-shm"}) {
            std::filesystem::path side = path_;
            side += suffix;
            std::filesystem::remove(side, ec);
        }
    }
    // From here until success, db_ is closed and lock_ is empty. An early return leaves
    // rewritePending_ set, so the next write comes back here instead of using the closed
    // connection.
    LockAttempt attempt = StoreLock::tryAcquire(path_);
    if (!attempt.lock) {
        why = attempt.heldElsewhere ? "another running copy of the game holds the path now" : attempt.error;
        return false;
    }
    PrefsDbOpen opened = PrefsDb::open(path_);
    if (opened.status != PrefsDb::Status::Ok) {
        why = opened.detail;
        return false;
    }
    // Rows here were written by someone else, so the file is left alone rather than merged or
    // overwritten.
    if (!opened.rows.empty() || !opened.unreadable.empty()) {
        why = "another store appeared at the path";
        return false;
    }
    lock_ = std::move(attempt.lock);
    db_ = std::move(*opened.db);
    // The new file is empty, so pending clears and removals have nothing to act on; each entry in
    // memory must be written instead.
    clearPending_ = false;
    unreadableOnDisk_ = false;
    dirty_.clear();
    deleted_.clear();
    for (auto& node : values_) {
        node.second.dirty = true;
        dirty_.push_back(&node);
    }
    // Dropped before the rows are written: if that transaction fails, dirty_ still lists
    // everything and an ordinary retry is enough.
    rewritePending_ = false;
    return true;
}

// Returns true when nothing is pending or the commit succeeded. On failure the pending record
// stays in place, so a later call sends the whole batch again.
bool PrefsStore::writePending() {
    if (dirty_.empty() && deleted_.empty() && !clearPending_ && !rewritePending_) {
        return true;
    }
    if (!rewritePending_ && lock_ && lock_->unlinked()) {
        say(LogLevel::Warning,
            fmt::format("prefs store {} was deleted while in use; writing the whole store anew", path_.string()));
        rewritePending_ = true;
    }
    std::string why;
    bool ok = !rewritePending_ || reopenDeleted(why);
    if (ok) {
        // The order is clear, remove, upsert. A key deleted and then set again is in both deleted_
        // and dirty_, and upserting first would lose its new value.
        ok = db_.begin() && (!clearPending_ || db_.clearAll());
        for (auto key = deleted_.begin(); ok && key != deleted_.end(); ++key) {
            ok = db_.remove(*key);
        }
        for (std::size_t i = 0; ok && i < dirty_.size(); ++i) {
            ok = db_.upsert(dirty_[i]->first, dirty_[i]->second.value);
        }
        ok = ok && db_.commit();
        if (!ok) {
            // Read before the rollback, which is another call on the connection and could replace
            // the message.
            why = db_.lastError();
            db_.rollback();
        }
    }
    if (!ok) {
        // Logged once per run of failures, not on each retry; the next success rearms it.
        if (!commitFailing_) {
            say(LogLevel::Warning, fmt::format("prefs store {}: could not save {} change(s), will retry: {}",
                                               path_.string(), dirtyCount(), why));
        }
        commitFailing_ = true;
        // The wait doubles with each failure: 1, 2, 4 skipped frames and so on, up to
        // kMaxRetryFrames.
        retryDelayFrames_ = retryDelayFrames_ == 0 ? 1 : std::min(retryDelayFrames_ * 2, kMaxRetryFrames);
        framesUntilRetry_ = retryDelayFrames_;
        return false;
    }
    for (auto* node : dirty_) {
        node->second.dirty = false;
    }
    dirty_.clear();
    deleted_.clear();
    // Only a clear is sure to have removed the unreadable rows, so otherwise the flag stays set.
    if (clearPending_) unreadableOnDisk_ = false;
    clearPending_ = false;
    commitFailing_ = false;
    retryDelayFrames_ = 0;
    framesUntilRetry_ = 0;
    ++commitCount_;
    return true;
}

// Reads the file, so changes not yet committed do not show; entries() gives the view from memory.
std::optional<std::vector<PrefsEntry>> PrefsStore::savedEntries() const { return db_.readAll(); }

std::vector<PrefsEntry> PrefsStore::entries() const {
    std::vector<PrefsEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, slot] : values_) {
        out.push_back(PrefsEntry{key, slot.value});
    }
    // Sorted by key to match the order of savedEntries, so the two lists can be compared directly.
    std::sort(out.begin(), out.end(), [](const PrefsEntry& a, const PrefsEntry& b) { return a.key < b.key; });
    return out;
}

// Counts pending operations, not keys: a clear followed by two sets is 3, and a loaded key deleted
// and set again is 2.
std::size_t PrefsStore::dirtyCount() const noexcept {
    return dirty_.size() + deleted_.size() + (clearPending_ ? 1 : 0);
}

}  // namespace engine
