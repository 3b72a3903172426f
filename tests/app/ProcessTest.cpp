// The fps-game program as a process: killed, interrupted, doubled, and fed a damaged store.

#include "platform/store/PrefsStore.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A running fps-game with its stdout and stderr captured.
class GameProcess {
public:
    explicit GameProcess(std::vector<std::string> args, const fs::path& cwd = {}) {
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        args.insert(args.begin(), FPS_GAME_PATH);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid_, FPS_GAME_PATH, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        fd_ = out[0];
    }
    ~GameProcess() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(fd_);
    }

    // Reads output until a line equal to `line` arrives; false on timeout or end of output.
    bool waitForLine(const std::string& line, std::chrono::milliseconds timeout = 20s) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            for (std::size_t nl; (nl = pending_.find('\n')) != std::string::npos;) {
                std::string got = pending_.substr(0, nl);
                pending_.erase(0, nl + 1);
                output_ += got + "\n";
                if (got == line) return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !readSome(static_cast<int>(left.count()))) return false;
        }
    }
    // The exit code once the process ends (it is waited for, output drained).
    int finish() {
        while (readSome(20000)) {
        }
        output_ += pending_;
        int status = 0;
        waitpid(pid_, &status, 0);
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    void signal(int sig) { kill(pid_, sig); }
    const std::string& output() const { return output_; }

private:
    bool readSome(int timeoutMs) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char buf[4096];
        const ssize_t n = read(fd_, buf, sizeof buf);
        if (n <= 0) return false;
        pending_.append(buf, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    bool exited_ = false;
    std::string pending_;
    std::string output_;
};

struct ProcessTest : ::testing::Test {
    testing_support::TempDir dir;
    fs::path store = dir.path() / "prefs.db";
};

TEST_F(ProcessTest, HeadlessRunGoesFromTheGateThroughTheSplashToTheMenu) {
    {
        auto s = engine::PrefsStore::open(store).takeStore();
        s->setInt("notchild", 1);
    }
    GameProcess game({"--headless", "--seconds", "4", "--store", store.string(), "--print-store"});
    EXPECT_EQ(game.finish(), 0) << game.output();
    const std::string& out = game.output();
    const auto gate = out.find("Scene Gate loaded");
    const auto splash = out.find("Scene Splash loaded");
    const auto menu = out.find("Scene MainMenu loaded");
    ASSERT_NE(gate, std::string::npos) << out;
    ASSERT_NE(splash, std::string::npos) << out;
    ASSERT_NE(menu, std::string::npos) << out;
    EXPECT_LT(gate, splash);
    EXPECT_LT(splash, menu);
    EXPECT_NE(out.find("notchild\tint\t1\n"), std::string::npos) << out;
}

TEST_F(ProcessTest, SigkillLosesNothingAFrameHadCommitted) {
    const fs::path script = dir.path() / "long.scn";
    std::ofstream(script) << "set key marker int 7\nset key name string kept\nload scene GamePlay\nwait 100000\n";
    GameProcess game({"--script", script.string(), "--store", store.string()});
    ASSERT_TRUE(game.waitForLine("level 1")) << game.output();  // the frame after the writes has run
    std::this_thread::sleep_for(100ms);
    game.signal(SIGKILL);
    EXPECT_EQ(game.finish(), 128 + SIGKILL);

    std::vector<std::string> warnings;
    auto reopened = engine::PrefsStore::open(store, [&](engine::LogLevel, std::string_view w) { warnings.emplace_back(w); });
    ASSERT_TRUE(reopened.ok());
    auto s = reopened.takeStore();
    EXPECT_EQ(s->getInt("marker"), 7);
    EXPECT_EQ(s->getString("name"), "kept");
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(ProcessTest, SigtermEndsInOrderAndASecondCopyIsTurnedAway) {
    GameProcess first({"--headless", "--store", store.string(), "--start-scene", "GamePlay", "--print-store"});
    ASSERT_TRUE(first.waitForLine("level 1")) << first.output();

    GameProcess second({"--headless", "--seconds", "1", "--store", store.string()});
    EXPECT_EQ(second.finish(), 3);
    EXPECT_NE(second.output().find(store.string()), std::string::npos) << second.output();

    first.signal(SIGTERM);
    EXPECT_EQ(first.finish(), 0) << first.output();
    // The level scene wrote the progress record; the orderly exit printed it.
    EXPECT_NE(first.output().find("grenade\tint\t0\n"), std::string::npos) << first.output();
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A store with one answer in it, and then damage.
struct DamageCase {
    const char* name;
    std::size_t offset;  // the byte overwritten; 0 writes garbage instead of a store
    char value;
};

TEST_F(ProcessTest, DamagedStoreIsSetAsideAndTheGameStartsFromDefaults) {
    const DamageCase cases[] = {
        {"garbage", 0, 0},
        {"schema format 5", 47, 5},
        {"write version 3", 18, 3},
        {"read version 3", 19, 3},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        if (c.offset == 0) {
            std::ofstream(store, std::ios::binary) << std::string(3000, '\x5a');
        } else {
            engine::PrefsStore::open(store).takeStore()->setInt("notchild", 1);
            std::string bytes = readAll(store);
            bytes[c.offset] = c.value;
            std::ofstream(store, std::ios::binary | std::ios::trunc) << bytes;
        }
        const std::string damaged = readAll(store);
        GameProcess game({"--headless", "--seconds", "0.5", "--store", store.string(), "--print-store"});
        EXPECT_EQ(game.finish(), 0) << game.output();

        std::vector<fs::path> asides;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().starts_with("prefs.db.corrupt-")) asides.push_back(e.path());
        ASSERT_EQ(asides.size(), 1u) << game.output();
        EXPECT_TRUE(readAll(asides[0]) == damaged) << "kept as it was";
        EXPECT_NE(game.output().find("warning: "), std::string::npos) << game.output();
        EXPECT_EQ(game.output().find("notchild"), std::string::npos) << "defaults: nothing answered";
    }
}

TEST_F(ProcessTest, ChangesTheStoreCannotWriteAreReportedAndTheExitCodeIsFive) {
    engine::PrefsStore::open(store).takeStore()->setInt("notchild", 1);
    // Another program holding the write lock, as `sqlite3` in BEGIN EXCLUSIVE does.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(store.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    GameProcess game({"--headless", "--seconds", "1", "--store", store.string(), "--start-scene", "GamePlay",
                      "--print-store"});
    const int code = game.finish();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(other);

    EXPECT_EQ(code, 5) << game.output();
    const std::string& out = game.output();
    const auto warned = out.find("warning: prefs store " + store.string() + ": could not save");
    const auto lost = out.find("error: prefs store " + store.string() + ": ");
    ASSERT_NE(warned, std::string::npos) << out;
    ASSERT_NE(lost, std::string::npos) << out;
    EXPECT_LT(warned, lost) << "the warning came while playing";
    EXPECT_NE(out.find("unsaved change(s) lost at exit", lost), std::string::npos) << out;
    // The dump is the file's: the answer from before, none of the level's writes.
    EXPECT_NE(out.find("notchild\tint\t1\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("grenade\t"), std::string::npos) << out;
}

TEST_F(ProcessTest, StorePathsThatNameNoFileAreRefusedWithoutTouchingTheDisk) {
    for (const char* path : {"", ".", "..", ":memory:"}) {
        SCOPED_TRACE(std::string("--store \"") + path + "\"");
        const fs::path cwd = dir.path() / "cwd";
        fs::create_directories(cwd);
        GameProcess game({"--headless", "--seconds", "0.1", "--store", path}, cwd);
        EXPECT_EQ(game.finish(), 2) << game.output();
        EXPECT_TRUE(fs::is_empty(cwd)) << fs::directory_iterator(cwd)->path();
    }
}

}  // namespace
