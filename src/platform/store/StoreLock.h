#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct LockAttempt;

// Exclusive advisory lock (flock) on the store file itself, held for as long
// as the object lives, so every path to one file (hard links, symlinks,
// relative spellings) meets the same lock. The kernel drops it when the
// process dies, so a killed game never blocks the next run. Each acquire opens
// its own file description, so two acquires in one process conflict just like
// two processes do.
//
// SQLite keeps POSIX locks on the same file, and closing any descriptor of a
// file drops every POSIX lock the process holds on it. So the descriptor taken
// here stays open while SQLite has the file open and is closed only after it:
// the owner declares its lock before its connection. A file this process
// already holds is refused without opening it a second time.
// Owned by PrefsStore; nothing else should need it. Single-threaded.
class StoreLock {
public:
    // Opens the file (creating it empty if missing) and locks it. Never
    // blocks: if another holder exists the attempt reports heldElsewhere.
    static LockAttempt tryAcquire(const std::filesystem::path& file);

    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock();

    // True once the locked file has no name left (deleted, or replaced by
    // another file): what is written to it can no longer be found.
    bool unlinked() const;

private:
    StoreLock(int fd, dev_t device, ino_t inode) noexcept : fd_(fd), device_(device), inode_(inode) {}
    void release() noexcept;

    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

struct LockAttempt {
    std::optional<StoreLock> lock;  // set when acquired
    bool heldElsewhere = false;     // another holder has it right now
    std::string error;              // why it failed, when lock is empty
};

}  // namespace engine
