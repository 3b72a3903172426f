#include "platform/store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace engine {

LockAttempt StoreLock::tryAcquire(const std::filesystem::path& lockFile) {
    LockAttempt attempt;
    // CLOEXEC: a spawned helper program must not keep the store locked.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        attempt.error = fmt::format("cannot open lock file {}: {}", lockFile.string(),
                                    std::generic_category().message(errno));
        return attempt;
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        attempt.heldElsewhere = (err == EWOULDBLOCK);
        attempt.error = fmt::format("cannot lock {}: {}", lockFile.string(),
                                    std::generic_category().message(err));
        return attempt;
    }
    attempt.lock.emplace(StoreLock(fd));
    return attempt;
}

StoreLock::StoreLock(StoreLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

StoreLock::~StoreLock() { release(); }

void StoreLock::release() noexcept {
    // The lock file itself stays: unlinking it would let two openers lock
    // different inodes.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace engine
