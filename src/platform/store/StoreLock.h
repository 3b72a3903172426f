#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct LockAttempt;

// Exclusive advisory lock (flock) on a side file, held for as long as the
// object lives. The kernel drops it when the process dies, so a killed game
// never blocks the next run. Each acquire opens its own file description, so
// two acquires in one process conflict just like two processes do.
// Owned by PrefsStore; nothing else should need it.
class StoreLock {
public:
    // Never blocks: if another holder exists the attempt reports heldElsewhere.
    static LockAttempt tryAcquire(const std::filesystem::path& lockFile);

    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock();

private:
    explicit StoreLock(int fd) noexcept : fd_(fd) {}
    void release() noexcept;

    int fd_ = -1;
};

struct LockAttempt {
    std::optional<StoreLock> lock;  // set when acquired
    bool heldElsewhere = false;     // another holder has it right now
    std::string error;              // why it failed, when lock is empty
};

}  // namespace engine
