// One writer at a time, across processes and within one.
#include "StoreTestSupport.h"

#include <fcntl.h>
#include <signal.h>

namespace engine::test {
namespace {

using PrefsStoreLock = StoreTest;

// The message must contain the path as the caller spelled it, even when that is an alias of the
// open file.
void expectLocked(const PrefsOpenResult& result, const std::filesystem::path& path) {
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, OpenError::Locked);
    EXPECT_NE(result.error().message.find(path.string()), std::string::npos) << result.error().message;
}

TEST_F(PrefsStoreLock, SecondOpenInTheSameProcessIsLocked) {
    auto first = open();
    ASSERT_NE(first, nullptr);
    first->setInt("held", 1);
    expectLocked(tryOpen(), storePath());
    EXPECT_EQ(first->getInt("held"), 1) << "a refused open must not disturb the holder";
    EXPECT_TRUE(first->flush());

    // The holder must be gone before the reopen, or this process would lock itself out.
    first.reset();
    auto second = open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getInt("held"), 1);
}

// Whether another process could take a write lock on the whole file: false
// while SQLite's own POSIX locks on it are in place.
bool othersCouldLockTheWholeFile(const std::filesystem::path& file) {
    // The probe needs its own process: POSIX locks never conflict within the process that owns
    // them, and a fork does not inherit them. Opening and closing the file in the parent would
    // also drop the very locks being tested.
    const pid_t child = forkChild([&] {
        const int fd = ::open(file.c_str(), O_RDWR);
        if (fd < 0) _exit(2);
        // Zeroed start and length mean from the first byte to the end of the file, however far it
        // grows.
        struct flock probe{};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        if (fcntl(fd, F_GETLK, &probe) != 0) _exit(2);
        // F_GETLK takes no lock; it sets F_UNLCK when the lock would have been granted. Exit code
        // 1 means free, 0 means blocked and 2 means the probe itself failed.
        _exit(probe.l_type == F_UNLCK ? 1 : 0);
    });
    const int status = waitStatus(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << status;
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

struct OtherPathCase {
    const char* name;
    std::function<std::filesystem::path(const std::filesystem::path& store)> make;
};

TEST_F(PrefsStoreLock, EveryPathToTheOpenFileIsLocked) {
    const OtherPathCase cases[] = {
        {"hard link",
         [](const auto& store) {
             // The link lies one folder above the store's and has another name, so neither the
             // folder nor the file name matches.
             const auto other = store.parent_path().parent_path() / "linked.db";
             std::filesystem::create_hard_link(store, other);
             return other;
         }},
        {"symlink to the file",
         [](const auto& store) {
             const auto other = store.parent_path().parent_path() / "symlink.db";
             std::filesystem::create_symlink(store, other);
             return other;
         }},
        {"symlink to its folder",
         [](const auto& store) {
             const auto folder = store.parent_path().parent_path() / "folder-link";
             std::filesystem::create_directory_symlink(store.parent_path(), folder);
             return folder / store.filename();
         }},
        {"another spelling", [](const auto& store) { return store.parent_path() / "." / store.filename(); }},
    };
    auto first = open();
    ASSERT_NE(first, nullptr);
    first->setInt("held", 1);
    ASSERT_TRUE(first->flush());
    // Establishes that there are locks to lose; without this the same check after each refusal
    // would prove little.
    ASSERT_TRUE(!othersCouldLockTheWholeFile(storePath())) << "SQLite holds a lock while open";
    for (const OtherPathCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto other = c.make(storePath());
        expectLocked(PrefsStore::open(other), other);
        // A refused open must not have closed a descriptor of the file, which
        // would have dropped SQLite's locks on it.
        EXPECT_FALSE(othersCouldLockTheWholeFile(storePath()));
        // Shows the holder can still read and write after each refusal: "held" goes from 1 to 5
        // over the four cases.
        first->setInt("held", first->getInt("held") + 1);
        EXPECT_TRUE(first->flush());
    }
    EXPECT_TRUE(logged_.empty()) << logged_.front();
}

enum class HolderEnds { Killed, Exits };

TEST_F(PrefsStoreLock, StoreHeldByAnotherProcessIsLockedUntilItEnds) {
    for (HolderEnds end : {HolderEnds::Killed, HolderEnds::Exits}) {
        SCOPED_TRACE(end == HolderEnds::Killed ? "holder killed" : "holder exits");
        int ready[2];
        // Carries no data: the parent closing its write end is the signal for the child to finish.
        int release[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(release), 0);

        const pid_t child = forkChild([&] {
            close(ready[0]);
            // The child must close its own copy of the write end, or its read would never reach
            // end of file.
            close(release[1]);
            auto result = PrefsStore::open(storePath());
            const char status = result.ok() ? 'L' : 'F';
            if (write(ready[1], &status, 1) != 1 || status != 'L') _exit(2);
            auto store = result.takeStore();
            store->setInt("holder", static_cast<std::int32_t>(getpid()));
            char byte = 0;
            // Blocks until the parent closes its end or kills us.
            while (read(release[0], &byte, 1) < 0 && errno == EINTR) {
            }
        });
        ASSERT_GT(child, 0);
        // With the parent's copy closed, the read below returns 0 if the child dies early, instead
        // of hanging.
        close(ready[1]);
        close(release[0]);

        char status = 0;
        // Waits until the child has tried to open the store, so the open below surely meets a held
        // one.
        ASSERT_EQ(read(ready[0], &status, 1), 1);
        close(ready[0]);
        ASSERT_EQ(status, 'L') << "child could not open the store";

        expectLocked(tryOpen(), storePath());

        if (end == HolderEnds::Killed) {
            // Comes before the release pipe is closed, or the child could finish in an orderly way
            // first.
            ASSERT_EQ(kill(child, SIGKILL), 0);
        }
        close(release[1]);
        // Waiting for the child ensures its locks are gone before the store is opened again.
        const int exitStatus = waitStatus(child);
        if (end == HolderEnds::Exits) {
            ASSERT_TRUE(WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) == 0) << exitStatus;
        }

        auto store = open();
        ASSERT_NE(store, nullptr);
        // Only an orderly exit saves the holder's pending write.
        EXPECT_EQ(store->hasKey("holder"), end == HolderEnds::Exits);
        // Both passes use the same path, so this keeps a saved "holder" key from reaching a later
        // pass.
        store->deleteAll();
    }
}

struct IoCase {
    const char* name;
    std::function<std::filesystem::path(const std::filesystem::path& dir)> make;
};

TEST(PrefsStoreOpen, UnusablePathIsAnIoError) {
    const IoCase cases[] = {
        {"parent is a file",
         [](const auto& dir) {
             // A regular file stands where a folder is needed, so the path below it cannot be
             // created.
             writeFile(dir / "file", "x");
             return dir / "file" / "prefs.db";
         }},
        {"path is a directory",
         [](const auto& dir) {
             std::filesystem::create_directories(dir / "prefs.db");
             return dir / "prefs.db";
         }},
    };
    for (const IoCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const auto path = c.make(dir.path());
        int warnings = 0;
        const PrefsOpenResult result = PrefsStore::open(path, [&](LogLevel, std::string_view) { ++warnings; });
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().kind, OpenError::Io);
        EXPECT_FALSE(result.error().message.empty());
        // The failure is reported through the result alone, not logged as well.
        EXPECT_EQ(warnings, 0);
    }
}

}  // namespace
}  // namespace engine::test
