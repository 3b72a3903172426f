#include "platform/store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {

// Files this process holds a StoreLock on, by device and inode. A second
// acquire of one of them must not open and close another descriptor of it:
// that would drop SQLite's POSIX locks on the file.
std::vector<std::pair<dev_t, ino_t>>& heldHere() {
    static std::vector<std::pair<dev_t, ino_t>> held;
    return held;
}

bool isHeldHere(dev_t device, ino_t inode) {
    const auto& held = heldHere();
    return std::find(held.begin(), held.end(), std::pair{device, inode}) != held.end();
}

std::string errnoText(int err) { return std::generic_category().message(err); }

// Another opener may move the file aside or replace it between our open and
// our lock; then the lock is on a file that no longer has this name.
constexpr int kRenamedRetries = 8;

}  // namespace

LockAttempt StoreLock::tryAcquire(const std::filesystem::path& file) {
    LockAttempt attempt;
    const auto locked = [&] {
        attempt.heldElsewhere = true;
        attempt.error = fmt::format("{} is locked by another user", file.string());
        return std::move(attempt);
    };
    for (int round = 0; round < kRenamedRetries; ++round) {
        struct stat named{};
        if (::stat(file.c_str(), &named) == 0 && isHeldHere(named.st_dev, named.st_ino)) {
            return locked();
        }
        // CLOEXEC: a spawned helper program must not keep the store locked.
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            attempt.error = fmt::format("cannot open {}: {}", file.string(), errnoText(errno));
            return attempt;
        }
        struct stat opened{};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            attempt.error = fmt::format("{} is not a regular file", file.string());
            return attempt;
        }
        if (isHeldHere(opened.st_dev, opened.st_ino)) {
            // Renamed into place since the stat above; this descriptor must
            // stay open until SQLite is done, so it is leaked deliberately.
            return locked();
        }
        int rc = 0;
        do {
            rc = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            const int err = errno;
            ::close(fd);
            if (err == EWOULDBLOCK) {
                return locked();
            }
            attempt.error = fmt::format("cannot lock {}: {}", file.string(), errnoText(err));
            return attempt;
        }
        if (::stat(file.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
            heldHere().emplace_back(opened.st_dev, opened.st_ino);
            attempt.lock.emplace(StoreLock(fd, opened.st_dev, opened.st_ino));
            return attempt;
        }
        ::close(fd);
    }
    attempt.error = fmt::format("{} keeps being replaced while it is opened", file.string());
    return attempt;
}

StoreLock::StoreLock(StoreLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), device_(other.device_), inode_(other.inode_) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}

StoreLock::~StoreLock() { release(); }

bool StoreLock::unlinked() const {
    struct stat st{};
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 && st.st_nlink == 0;
}

void StoreLock::release() noexcept {
    if (fd_ < 0) {
        return;
    }
    auto& held = heldHere();
    const auto it = std::find(held.begin(), held.end(), std::pair{device_, inode_});
    if (it != held.end()) {
        held.erase(it);
    }
    ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
