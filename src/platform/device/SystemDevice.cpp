#include "platform/device/SystemDevice.h"

#include "platform/device/NetworkCheck.h"
#include "platform/device/UrlPolicy.h"
#include "platform/device/WallClock.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <utility>

extern char** environ;

namespace engine {

namespace {

// Taken during static initialisation, i.e. before main runs.
const auto kProgramStart = std::chrono::steady_clock::now();

// RAII for the spawn attribute and file-action objects so every exit path frees them.
struct SpawnSetup {
    posix_spawnattr_t attr{};
    posix_spawn_file_actions_t actions{};

    SpawnSetup() {
        posix_spawnattr_init(&attr);
        posix_spawn_file_actions_init(&actions);

        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
        // Own session: a Ctrl-C in the game's terminal should not close the browser.
        flags |= POSIX_SPAWN_SETSID;
#endif
        posix_spawnattr_setflags(&attr, flags);

        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attr, &none);
        // The game may ignore SIGPIPE; the launcher and its browser should not inherit that.
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&attr, &defaults);

        // Keep the launcher off the game's terminal input.
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

} // namespace

SystemDevice::SystemDevice(std::string launcher) : launcher_(std::move(launcher)) {}

SystemDevice::~SystemDevice() {
    // Whatever is still running is re-parented and collected by init once we exit.
    reapFinishedLaunchers();
}

// Why direct spawn plus later WNOHANG collection: the game never waits for the
// browser and starts no threads. A double fork would run code in a forked child
// of a possibly multi-threaded process, where only async-signal-safe calls are
// allowed; posix_spawnp avoids that. Until collected, an exited launcher is a
// zombie costing a process-table slot, and the launcher exits once the browser
// has the address. waitpid is only ever called on our own pids, so other code's
// children and any SIGCHLD disposition are left alone.
bool SystemDevice::openUrl(std::string_view url) {
    reapFinishedLaunchers();
    if (!isOpenableUrl(url)) {
        return false;
    }

    std::string program = launcher_;
    std::string address(url);
    char* argv[] = {program.data(), address.data(), nullptr};

    SpawnSetup setup;
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), &setup.actions, &setup.attr, argv, environ) != 0) {
        return false;
    }
    launchers_.push_back(pid);
    return true;
}

void SystemDevice::reapFinishedLaunchers() {
    const auto collected = [](pid_t pid) {
        int status = 0;
        const pid_t result = waitpid(pid, &status, WNOHANG);
        // ECHILD: someone set SIGCHLD to SIG_IGN and the kernel already reaped it.
        return result == pid || (result == -1 && errno == ECHILD);
    };
    launchers_.erase(std::remove_if(launchers_.begin(), launchers_.end(), collected),
                     launchers_.end());
}

bool SystemDevice::networkReachable() const { return anyReachableInterface(); }

std::uint64_t SystemDevice::wallClockTicks() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // localtime_r need not re-read the zone; tzset picks up a change made while the game runs.
    tzset();
    std::tm local{};
    const std::int64_t offset = localtime_r(&now.tv_sec, &local) != nullptr ? local.tm_gmtoff : 0;
    return wallTicksFromUnix(now.tv_sec, now.tv_nsec, offset);
}

std::int64_t SystemDevice::tickCountMs() const {
    const auto elapsed = std::chrono::steady_clock::now() - kProgramStart;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

} // namespace engine
