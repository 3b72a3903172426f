#include "platform/store/PrefsStore.h"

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

std::unique_ptr<PrefsStore> PrefsOpenResult::takeStore() {
    return std::move(std::get<std::unique_ptr<PrefsStore>>(value_));
}

const OpenFailure& PrefsOpenResult::error() const { return std::get<OpenFailure>(value_); }

PrefsOpenResult PrefsStore::open(const std::filesystem::path& path, PrefsLog log) {
    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            return PrefsOpenResult::failure(
                OpenError::Io, fmt::format("cannot create directory {} for the prefs store: {}",
                                           path.parent_path().string(), ec.message()));
        }
    }

    std::filesystem::path lockFile = path;
    lockFile += ".lock";
    LockAttempt attempt = StoreLock::tryAcquire(lockFile);
    if (!attempt.lock) {
        if (attempt.heldElsewhere) {
            return PrefsOpenResult::failure(
                OpenError::Locked,
                fmt::format("prefs store {} is in use by another running copy of the game", path.string()));
        }
        return PrefsOpenResult::failure(OpenError::Io, std::move(attempt.error));
    }

    // Only looked at while holding the lock, so nobody else is writing it.
    PrefsDbOpen opened = PrefsDb::open(path);
    if (opened.status == PrefsDb::Status::Damaged) {
        MoveAsideResult moved = moveAside(path, corruptStampNow());
        if (!moved.ok) {
            return PrefsOpenResult::failure(
                OpenError::Io, fmt::format("prefs store {} is damaged ({}) and could not be moved aside: {}",
                                           path.string(), opened.detail, moved.error));
        }
        if (log) {
            log(fmt::format("prefs store {} is unreadable ({}); moved it to {} and started empty", path.string(),
                            opened.detail, moved.movedTo.string()));
        }
        opened = PrefsDb::open(path);
    }
    if (opened.status != PrefsDb::Status::Ok) {
        return PrefsOpenResult::failure(
            OpenError::Io, fmt::format("cannot open prefs store {}: {}", path.string(), opened.detail));
    }

    std::unique_ptr<PrefsStore> store(
        new PrefsStore(path, std::move(*attempt.lock), std::move(*opened.db), std::move(log)));
    store->values_.reserve(opened.rows.size());
    for (PrefsEntry& row : opened.rows) {
        store->values_.emplace(std::move(row.key), Slot{std::move(row.value), false});
    }
    return PrefsOpenResult::success(std::move(store));
}

PrefsStore::PrefsStore(std::filesystem::path path, StoreLock lock, PrefsDb db, PrefsLog log)
    : path_(std::move(path)), lock_(std::move(lock)), db_(std::move(db)), log_(std::move(log)) {}

PrefsStore::~PrefsStore() {
    const std::size_t pending = dirtyCount();
    if (!writePending() && log_) {
        log_(fmt::format("prefs store {}: {} unsaved change(s) lost at exit", path_.string(), pending));
    }
}

const PrefsValue* PrefsStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second.value;
}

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

template <class T, class V>
void PrefsStore::assign(std::string_view key, const V& value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Slot{PrefsValue(std::in_place_type<T>, value), false}).first;
    } else if (auto* held = std::get_if<T>(&it->second.value)) {
        if (sameAs(*held, value)) {
            return;
        }
        *held = value;
    } else {
        it->second.value.template emplace<T>(value);
    }
    if (!it->second.dirty) {
        it->second.dirty = true;
        dirty_.push_back(&*it);
    }
}

void PrefsStore::setInt(std::string_view key, std::int32_t value) { assign<std::int32_t>(key, value); }
void PrefsStore::setFloat(std::string_view key, float value) { assign<float>(key, value); }
void PrefsStore::setString(std::string_view key, std::string_view value) { assign<std::string>(key, value); }

void PrefsStore::deleteAll() {
    // Memory mirrors disk plus pending changes, so empty memory means there
    // is nothing on disk to delete either.
    if (values_.empty()) {
        return;
    }
    values_.clear();
    dirty_.clear();
    clearPending_ = true;
}

bool PrefsStore::commitFrame() { return writePending(); }
bool PrefsStore::flush() { return writePending(); }

bool PrefsStore::writePending() {
    if (dirty_.empty() && !clearPending_) {
        return true;
    }
    bool ok = db_.begin() && (!clearPending_ || db_.clearAll());
    for (std::size_t i = 0; ok && i < dirty_.size(); ++i) {
        ok = db_.upsert(dirty_[i]->first, dirty_[i]->second.value);
    }
    ok = ok && db_.commit();
    if (!ok) {
        const std::string why = db_.lastError();
        db_.rollback();
        if (!commitFailing_ && log_) {
            log_(fmt::format("prefs store {}: could not save {} change(s), will retry: {}", path_.string(),
                             dirtyCount(), why));
        }
        commitFailing_ = true;
        return false;
    }
    for (auto* node : dirty_) {
        node->second.dirty = false;
    }
    dirty_.clear();
    clearPending_ = false;
    commitFailing_ = false;
    ++commitCount_;
    return true;
}

std::vector<PrefsEntry> PrefsStore::entries() const {
    std::vector<PrefsEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, slot] : values_) {
        out.push_back(PrefsEntry{key, slot.value});
    }
    std::sort(out.begin(), out.end(), [](const PrefsEntry& a, const PrefsEntry& b) { return a.key < b.key; });
    return out;
}

std::size_t PrefsStore::dirtyCount() const noexcept { return dirty_.size() + (clearPending_ ? 1 : 0); }

}  // namespace engine
