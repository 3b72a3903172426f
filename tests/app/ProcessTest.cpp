// The fps-game program as a process: killed, interrupted, doubled, and fed a damaged store.

#include "platform/store/PrefsStore.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. Passing it on to the child is how FPS_DATA_DIR,
// set with setenv further down, reaches the game.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A running fps-game with its stdout and stderr captured.
class GameProcess {
public:
    // Starts the program with both its streams on one pipe, so a test searches a single text for
    // plain lines, warnings and errors. An empty cwd keeps the test's own directory.
    explicit GameProcess(std::vector<std::string> args, const fs::path& cwd = {}) {
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        // args is this constructor's own copy, so the program path can go in front as argv[0]. The
        // pointers are collected after that, since an insertion could move the strings.
        args.insert(args.begin(), FPS_GAME_PATH);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid_, FPS_GAME_PATH, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to give up its write end: while it is open, read never reports the end of
        // output, and finish would sit out its timeout.
        close(out[1]);
        fd_ = out[0];
    }
    // Covers a test that stops early with the child still running. SIGKILL cannot be caught, and
    // waitpid then reaps the process. After finish the pid is no longer this child's and may be
    // reused, so exited_ keeps the signal from being sent.
    ~GameProcess() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(fd_);
    }

    // Reads output until a line equal to `line` arrives; false on timeout or end of output.
    bool waitForLine(const std::string& line, std::chrono::milliseconds timeout = 20s) {
        // Fixed once for the whole call, so a child that keeps printing other lines does not
        // prolong the wait.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            // Compares whole lines only; a piece without its newline stays in pending_ until the
            // rest arrives. Lines behind the match stay there too, so output() ends at the matched
            // line until a later call moves on.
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
        // The pipe is emptied before waitpid, because a child blocked on a full pipe would never
        // exit. The loop ends at the end of output, or after 20 seconds in which nothing arrives.
        while (readSome(20000)) {
        }
        // Takes in the lines nobody waited for and a last line without a newline.
        output_ += pending_;
        int status = 0;
        waitpid(pid_, &status, 0);
        exited_ = true;
        // Follows the shell's convention: a normal exit gives its own code, and death by a signal
        // gives 128 plus its number, so SIGKILL, 9, reads as 137.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    void signal(int sig) { kill(pid_, sig); }
    const std::string& output() const { return output_; }

private:
    // Appends at most 4096 bytes per call, so one line may take several calls. False stands for a
    // timeout, the end of output and an error alike; callers take each of them as nothing more to
    // read.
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
    // Bytes read but not yet taken as lines. Together with output_ this is everything read so far,
    // and each byte is in one of the two.
    std::string pending_;
    std::string output_;
};

struct ProcessTest : ::testing::Test {
    testing_support::TempDir dir;
    // Built from dir, which therefore has to be declared first. No file exists here until a test
    // or a game opens the store.
    fs::path store = dir.path() / "prefs.db";
};

TEST_F(ProcessTest, HeadlessRunGoesFromTheGateThroughTheSplashToTheMenu) {
    {
        // The block closes this handle before the game starts, since a store in use turns a second
        // process away.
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
    // Positions in the output stand for time: the earlier scene's line has to come first.
    EXPECT_LT(gate, splash);
    EXPECT_LT(splash, menu);
    EXPECT_NE(out.find("notchild\tint\t1\n"), std::string::npos) << out;
}

TEST_F(ProcessTest, SigkillLosesNothingAFrameHadCommitted) {
    const fs::path script = dir.path() / "long.scn";
    // The writes go into the first frame's commit; the second load is logged frames later.
    std::ofstream(script) << "set key marker int 7\nset key name string kept\nload scene GamePlay\nframes 2\n"
                             "load scene LevelSelection\nwait 100000\n";
    // The long wait at the script's end keeps the game alive, so the kill is what ends it.
    GameProcess game({"--script", script.string(), "--store", store.string()});
    ASSERT_TRUE(game.waitForLine("Scene LevelSelection loaded (build index 3)")) << game.output();
    game.signal(SIGKILL);
    EXPECT_EQ(game.finish(), 128 + SIGKILL);

    std::vector<std::string> warnings;
    // A store that was repaired or set aside on opening would give itself away by a warning, even
    // if both values could still be read.
    auto reopened = engine::PrefsStore::open(store, [&](engine::LogLevel, std::string_view w) { warnings.emplace_back(w); });
    ASSERT_TRUE(reopened.ok());
    auto s = reopened.takeStore();
    EXPECT_EQ(s->getInt("marker"), 7);
    EXPECT_EQ(s->getString("name"), "kept");
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(ProcessTest, SigtermEndsInOrderAndASecondCopyIsTurnedAway) {
    GameProcess first({"--headless", "--store", store.string(), "--start-scene", "GamePlay", "--print-store"});
    // Once this line is out, the first game has its store open. Without the wait, the two
    // processes would race for it and either could be the one refused.
    ASSERT_TRUE(first.waitForLine("level 1")) << first.output();

    GameProcess second({"--headless", "--seconds", "1", "--store", store.string()});
    // Exit code 3 is the answer to a store that another copy holds, and the message names the
    // file.
    EXPECT_EQ(second.finish(), 3);
    EXPECT_NE(second.output().find(store.string()), std::string::npos) << second.output();

    first.signal(SIGTERM);
    // Code 0 shows the signal was handled; a process that simply died of SIGTERM would read as 128
    // + 15 = 143.
    EXPECT_EQ(first.finish(), 0) << first.output();
    // The level scene wrote the progress record; the orderly exit printed it.
    EXPECT_NE(first.output().find("grenade\tint\t0\n"), std::string::npos) << first.output();
}

// Reads in binary so that copies can be compared byte for byte. A file that cannot be opened gives
// an empty string.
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
    // The offsets lie in SQLite's file header. The schema format is a big-endian number in bytes
    // 44 to 47, so changing its last byte turns it into 5, one past the highest defined format.
    // The write and read versions are single bytes whose defined values end at 2.
    const DamageCase cases[] = {
        {"garbage", 0, 0},
        {"schema format 5", 47, 5},
        {"write version 3", 18, 3},
        {"read version 3", 19, 3},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs an empty directory, or the file set aside by the case before would be
        // counted again below.
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        if (c.offset == 0) {
            std::ofstream(store, std::ios::binary) << std::string(3000, '\x5a');
        } else {
            // The store is a temporary that goes at the end of the statement, so it is closed
            // before the file's bytes are read.
            engine::PrefsStore::open(store).takeStore()->setInt("notchild", 1);
            std::string bytes = readAll(store);
            bytes[c.offset] = c.value;
            std::ofstream(store, std::ios::binary | std::ios::trunc) << bytes;
        }
        // Read back after the damage was done, to have the exact bytes the set-aside file must
        // still contain.
        const std::string damaged = readAll(store);
        GameProcess game({"--headless", "--seconds", "0.5", "--store", store.string(), "--print-store"});
        EXPECT_EQ(game.finish(), 0) << game.output();

        std::vector<fs::path> asides;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().starts_with("prefs.db.corrupt-")) asides.push_back(e.path());
        // Asserted and not just expected, because the next check takes the first entry.
        ASSERT_EQ(asides.size(), 1u) << game.output();
        EXPECT_TRUE(readAll(asides[0]) == damaged) << "kept as it was";
        EXPECT_NE(game.output().find("warning: "), std::string::npos) << game.output();
        EXPECT_EQ(game.output().find("notchild"), std::string::npos) << "defaults: nothing answered";
    }
}

// The coins stay when one layout value is unreadable: the row reads as the
// default, the start warns once, nothing is moved aside.
TEST_F(ProcessTest, AnUnreadableValueCostsThatValueOnly) {
    // Three values that cannot be read as a layout number: a word, an empty text, and one that is
    // well formed but above the largest 32-bit float, about 3.4e38.
    for (const char* stored : {"'abc'", "''", "'3.5e38'"}) {
        SCOPED_TRACE(stored);
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        engine::PrefsStore::open(store).takeStore()->setInt("score", 5000);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // The row is written through SQLite itself, past the store's own setters, which take typed
        // values.
        const std::string sql = std::string("INSERT INTO prefs(key, type, value) VALUES('FireX', 1, ") + stored + ")";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close_v2(db);

        GameProcess game({"--headless", "--seconds", "0.5", "--store", store.string(), "--print-store"});
        EXPECT_EQ(game.finish(), 0) << game.output();
        const std::string& out = game.output();
        EXPECT_NE(out.find("score\tint\t5000\n"), std::string::npos) << out;
        std::size_t warnings = 0;
        // Stepping one character past each hit keeps find from returning the same place for ever.
        for (std::size_t at = 0; (at = out.find("warning: ", at)) != std::string::npos; ++at) ++warnings;
        EXPECT_EQ(warnings, 1u) << out;
        EXPECT_NE(out.find("'FireX'"), std::string::npos) << out;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
        }
    }
}

// The applier's per-frame line is a debug line: printed with --verbose only.
TEST_F(ProcessTest, PerFrameDebugLinesArePrintedOnlyWhenVerbose) {
    engine::PrefsStore::open(store).takeStore()->setString("Customized1", "true");
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "plain");
        std::vector<std::string> args{"--headless", "--level", "1", "--seconds", "0.5", "--store", store.string()};
        if (verbose) args.push_back("--verbose");
        GameProcess game(args);
        EXPECT_EQ(game.finish(), 0) << game.output();
        const std::string& out = game.output();
        // With a newline on both sides this matches a whole line, so it checks that the text never
        // appears without its debug prefix, verbose or not.
        EXPECT_EQ(out.find("\ntrue\n"), std::string::npos) << out;
        std::size_t lines = 0;
        // The newline that ends one match also begins the next. Moving on by one character, not by
        // the length of the match, therefore counts adjacent lines: two in a row give 2, where
        // skipping the whole match would give 1.
        for (std::size_t at = 0; (at = out.find("\ndebug: true\n", at)) != std::string::npos; ++at) ++lines;
        if (verbose) {
            // Half a second of play is counted at 60 frames a second, which makes 30; the test
            // allows more lines but not fewer.
            EXPECT_GE(lines, 30u) << "a line a frame, 30 frames" << out;
        } else {
            EXPECT_EQ(lines, 0u) << out;
        }
    }
}

TEST_F(ProcessTest, ChangesTheStoreCannotWriteAreReportedAndTheExitCodeIsFive) {
    engine::PrefsStore::open(store).takeStore()->setInt("notchild", 1);
    // Another program holding the write lock, as `sqlite3` in BEGIN EXCLUSIVE does.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(store.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Taken before the game starts and held until it has ended, so neither a save during play nor
    // the last one at exit can get through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    GameProcess game({"--headless", "--seconds", "1", "--store", store.string(), "--start-scene", "GamePlay",
                      "--print-store"});
    const int code = game.finish();
    // Released only now that the game is gone; any earlier, and the final save could have
    // succeeded.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(other);

    EXPECT_EQ(code, 5) << game.output();
    const std::string& out = game.output();
    const auto warned = out.find("warning: prefs store " + store.string() + ": could not save");
    const auto lost = out.find("error: prefs store " + store.string() + ": ");
    ASSERT_NE(warned, std::string::npos) << out;
    ASSERT_NE(lost, std::string::npos) << out;
    EXPECT_LT(warned, lost) << "the warning came while playing";
    // The search starts at the error, so the text must belong to it or follow it and cannot come
    // from the earlier warning.
    EXPECT_NE(out.find("unsaved change(s) lost at exit", lost), std::string::npos) << out;
    // The dump is the file's: the answer from before, none of the level's writes.
    EXPECT_NE(out.find("notchild\tint\t1\n"), std::string::npos) << out;
    // Starting GamePlay normally leaves this row, as the SIGTERM test sees, so its absence shows
    // that the level's writes did not reach the file.
    EXPECT_EQ(out.find("grenade\t"), std::string::npos) << out;
}

TEST_F(ProcessTest, StorePathsThatNameNoFileAreRefusedWithoutTouchingTheDisk) {
    for (const char* path : {"", ".", "..", ":memory:"}) {
        SCOPED_TRACE(std::string("--store \"") + path + "\"");
        // The game runs in an empty directory of its own, where a file made by mistake from a
        // relative path such as "." or ":memory:" would show up.
        const fs::path cwd = dir.path() / "cwd";
        fs::create_directories(cwd);
        GameProcess game({"--headless", "--seconds", "0.1", "--store", path}, cwd);
        EXPECT_EQ(game.finish(), 2) << game.output();
        // The iterator is followed only on failure, when the directory holds at least one entry.
        EXPECT_TRUE(fs::is_empty(cwd)) << fs::directory_iterator(cwd)->path();
    }
}

TEST_F(ProcessTest, SignalMidScriptIsAnInterruptionNotAPass) {
    const fs::path script = dir.path() / "long.scn";
    std::ofstream(script) << "load scene GamePlay\nframes 1\n\nwait 100000\n";
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        GameProcess game({"--script", script.string()});
        ASSERT_TRUE(game.waitForLine("level 1")) << game.output();
        game.signal(sig);
        // A plain headless run ends with 0 on SIGTERM, but a script that was cut short has not
        // finished its checks, so it ends with 1.
        EXPECT_EQ(game.finish(), 1) << game.output();
        EXPECT_NE(game.output().find("script interrupted at line 4\n"), std::string::npos) << game.output();
        EXPECT_EQ(game.output().find("script passed"), std::string::npos) << game.output();
    }
}

// What the runner answers to a command line or a script, by exit code and a
// piece of its output. Refusals come before the store is opened or created.
TEST_F(ProcessTest, RunnerRefusesBadInputAndReportsFailuresByName) {
    struct Case {
        const char* name;
        std::vector<std::string> args;  // "SCRIPT" stands for the case's script file
        const char* script;
        int exitCode;
        const char* shown;
    };
    // Code 2 is for input refused before play, a script that does not parse included; 1 is for a
    // script that ran and failed; 0 is for the last case, which passes. Several cases sit right at
    // a limit: levels 0 and 31 lie just outside 1 to 30, and 18446744073709551616 is 2^64, the
    // first number a 64-bit seed cannot hold. On Linux /proc/self/mem can be opened but fails when
    // read from its start, which makes it a read error and not a missing file.
    const Case cases[] = {
        {"seconds nan", {"--headless", "--seconds", "nan"}, "", 2, "--seconds: takes a number from 0 to 1000000"},
        {"seconds inf", {"--headless", "--seconds", "inf"}, "", 2, "--seconds: takes a number"},
        {"seconds negative", {"--headless", "--seconds", "-1"}, "", 2, "--seconds: takes a number"},
        {"seconds absurd", {"--headless", "--seconds", "1e300"}, "", 2, "--seconds: takes a number"},
        {"seconds not a number", {"--headless", "--seconds", "abc"}, "", 2, "not \"abc\""},
        {"frame time nan", {"--headless", "--seconds", "1", "--frame-time", "nan"}, "", 2, "--frame-time: takes"},
        {"seed negative", {"--headless", "--seconds", "1", "--seed", "-1"}, "", 2, "--seed: takes a whole number"},
        {"seed past 64 bits", {"--headless", "--seconds", "1", "--seed", "18446744073709551616"}, "", 2,
         "--seed: takes a whole number"},
        {"unknown start scene", {"--headless", "--seconds", "1", "--start-scene", "Nowhere"}, "", 2,
         "no scene named \"Nowhere\""},
        {"malformed script", {"--script", "SCRIPT"}, "frames 1\nexpect log\n", 2, ":2: expect log: missing text"},
        {"unreadable script", {"--script", "/proc/self/mem"}, "", 2, "/proc/self/mem: cannot read: "},
        {"tap on a hidden node", {"--script", "SCRIPT"}, "frames 1\ntap GateCanvas/WrongAnswer/Back\n", 1,
         "GateCanvas/WrongAnswer/Back is not active"},
        {"tap on a covered node", {"--script", "SCRIPT"},
         "load scene GamePlay\nframes 2\ntap HUD/GamePlayPanel/SettingsButton\nframes 1\n"
         "tap HUD/GamePlayPanel/SkipButton\n",
         1, "HUD/GamePlayPanel/SkipButton is covered at its centre by HUD/SettingsPanel"},
        {"hit on another level", {"--script", "SCRIPT"},
         "set key level int 5\nload scene GamePlay\nframes 2\nhit Levels/Level7/Enemies/Raider1 100\n", 1,
         "Levels/Level7/Enemies/Raider1 is not active"},
        {"log line counted", {"--script", "SCRIPT"}, "frames 1\nexpect log count Scene Gate loaded (build index 0) 2\n",
         1, "\"Scene Gate loaded (build index 0)\" 2 time(s), saw it 1 time(s)"},
        {"level out of range", {"--headless", "--level", "31"}, "", 2, "--level: takes a level from 1 to 30"},
        {"level zero", {"--headless", "--level", "0"}, "", 2, "--level: takes a level from 1 to 30"},
        {"autoplay with a script", {"--headless", "--autoplay", "--script", "SCRIPT"}, "frames 1\n", 2,
         "--script excludes --autoplay"},
        {"pace unknown", {"--headless", "--autoplay", "--pace", "slow"}, "", 2, "--pace: takes fast or person, not \"slow\""},
        {"pace without the bot", {"--headless", "--level", "2", "--pace", "person"}, "", 2, "--pace requires --autoplay"},
        {"level with a start scene", {"--headless", "--level", "2", "--start-scene", "Gate"}, "", 2,
         "--start-scene excludes --level"},
        {"an ES context headless", {"--headless", "--gles", "--seconds", "1"}, "", 2, "--headless excludes --gles"},
        {"expectations before any frame", {"--script", "SCRIPT"}, "expect scene Gate\nexpect exists GateCanvas true\n",
         0, "script passed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path script = dir.path() / "case.scn";
        // Written for every case, even where no argument names it; those cases leave the text
        // empty.
        std::ofstream(script) << c.script;
        const fs::path fresh = dir.path() / "fresh.db";
        std::vector<std::string> args = c.args;
        for (auto& a : args)
            if (a == "SCRIPT") a = script.string();
        // Every case gets a store path, so a refusal can be checked by the file not being there.
        args.insert(args.end(), {"--store", fresh.string()});
        GameProcess game(args);
        EXPECT_EQ(game.finish(), c.exitCode) << game.output();
        EXPECT_NE(game.output().find(c.shown), std::string::npos) << game.output();
        if (c.exitCode == 2) {
            EXPECT_LT(game.output().size(), 300u) << "a short message";
            EXPECT_FALSE(fs::exists(fresh)) << "refused before the store opened";
        }
        // A case that got as far as opening the store leaves the file behind, and the next refusal
        // would then seem to have created it.
        fs::remove(fresh);
    }
}

TEST_F(ProcessTest, LevelStoresTheLevelAndTheBotSaysHowFarItGotWhenTimeRunsOut) {
    {
        // The level comes from the option alone: the store is new, and the printed row shows that
        // the option was written into it.
        GameProcess game({"--headless", "--level", "7", "--seconds", "0.1", "--store", store.string(), "--print-store"});
        EXPECT_EQ(game.finish(), 0) << game.output();
        EXPECT_NE(game.output().find("Scene GamePlay loaded (build index 5)\nlevel 7\n"), std::string::npos)
            << game.output();
        EXPECT_NE(game.output().find("level\tint\t7\n"), std::string::npos) << game.output();
    }
    // Half a second is too short for any level: the run is no win, and says so.
    GameProcess bot({"--headless", "--autoplay", "--level", "4", "--seconds", "0.5", "--seed", "1"});
    EXPECT_EQ(bot.finish(), 1) << bot.output();
    // The newline right after the health is part of the match, so at the default pace the line
    // must end there, with no word about the pace.
    EXPECT_NE(bot.output().find("autoplay: level 4 not over after 0.5 s, health 100\n"), std::string::npos)
        << bot.output();
    // The person's pace says so at the end of the same line.
    GameProcess person({"--headless", "--autoplay", "--pace", "person", "--level", "4", "--seconds", "0.5", "--seed", "1"});
    EXPECT_EQ(person.finish(), 1) << person.output();
    EXPECT_NE(person.output().find("autoplay: level 4 not over after 0.5 s, health 100, pace person\n"), std::string::npos)
        << person.output();
}

TEST_F(ProcessTest, ZeroSecondsPrintsTheStoreWithoutPlaying) {
    {
        auto s = engine::PrefsStore::open(store).takeStore();
        s->setInt("notchild", 1);
    }
    // Zero is a legal length, the lower end of the range that the refusal message for --seconds
    // gives.
    GameProcess game({"--headless", "--seconds", "0", "--store", store.string(), "--print-store"});
    EXPECT_EQ(game.finish(), 0) << game.output();
    EXPECT_NE(game.output().find("notchild\tint\t1\n"), std::string::npos) << game.output();
    EXPECT_EQ(game.output().find("Scene Splash loaded"), std::string::npos) << game.output();
}

TEST_F(ProcessTest, ScriptSeedSeedsTheGameAsTheOptionDoes) {
    const std::string play = "load scene GamePlay\nframes 2\nhit Levels/Level1/Enemies/Npc1 100\nframes 1\n";
    // Plays one kill in a new store and returns the printed score row as text, or "none" if there
    // is no such row. The payment depends on the seed, so equal rows stand for equal seeds.
    auto coinsPaid = [&](const std::string& head, std::vector<std::string> extra) {
        const fs::path script = dir.path() / "seeded.scn";
        const fs::path fresh = dir.path() / "seeded.db";
        std::ofstream(script) << head << play;
        std::vector<std::string> args = {"--script", script.string(), "--store", fresh.string(), "--print-store"};
        args.insert(args.end(), extra.begin(), extra.end());
        GameProcess game(args);
        EXPECT_EQ(game.finish(), 0) << game.output();
        // Removed after each run, because coins kept from one run would add to the next and spoil
        // the comparison.
        fs::remove(fresh);
        const auto at = game.output().find("score\tint\t");
        // Cuts the row from its key up to its own newline, leaving out the rows behind it.
        return at == std::string::npos ? std::string("none") : game.output().substr(at, game.output().find('\n', at) - at);
    };
    const std::string bySeedCommand = coinsPaid("seed 4\n", {});
    // Two runs that paid nothing would also be equal, so the first result has to be a real row.
    EXPECT_NE(bySeedCommand, "none");
    EXPECT_EQ(coinsPaid("", {"--seed", "4"}), bySeedCommand);
    EXPECT_EQ(coinsPaid("seed 4\n", {"--seed", "6"}), bySeedCommand) << "the script's seed wins";
    // Seeds 4 and 6 must pay differently; if they paid the same, the check above could not tell
    // which of the two seeds had won.
    EXPECT_NE(coinsPaid("seed 6\n", {}), bySeedCommand);
    // A scenario that names no seed replays the same: it plays with seed 1.
    EXPECT_EQ(coinsPaid("", {}), coinsPaid("seed 1\n", {}));
}

}  // namespace

namespace {

// A broken level file stops the start with the file, the field and the fault,
// before the store is touched: bad content, and things that are no file to
// read (a FIFO once kept the start waiting for ever; a link to /dev/zero
// was read until memory ran out).
TEST_F(ProcessTest, ABrokenLevelFileStopsTheStart) {
    const fs::path data = dir.path() / "data";
    const fs::path level17 = data / "levels" / "level17.json";
    struct Case {
        // Runs after level17.json has been removed from the copy and puts the faulty thing in its
        // place.
        std::function<void()> breakIt;
        std::string line;  // the whole stderr line
    };
    const Case cases[] = {
        {[&] { std::ofstream(level17) << R"({"number": 17, "title": "x"})"; },
         "fps-game: game data: " + level17.string() + ": briefing: is missing"},
        {[&] { ASSERT_EQ(mkfifo(level17.c_str(), 0600), 0); },
         "fps-game: game data: " + level17.string() + ": (file): is not a regular file"},
        {[&] { fs::create_symlink("/dev/zero", level17); },
         "fps-game: game data: " + level17.string() + ": (file): is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        fs::remove_all(data);
        // The damage is done to a copy, so the source data stays as it is for the other tests.
        fs::copy(fs::path(FPS_SOURCE_DATA_DIR), data, fs::copy_options::recursive);
        // mkfifo and create_symlink both fail on a name that is taken, so the good file has to go
        // first.
        fs::remove(level17);
        c.breakIt();
        // The child receives the environment as it stands when GameProcess is constructed. The
        // variable is set just before and removed just after, so that later games do not read the
        // broken data.
        setenv("FPS_DATA_DIR", data.c_str(), 1);
        GameProcess game({"--headless", "--seconds", "1", "--store", store.string()});
        unsetenv("FPS_DATA_DIR");
        // The time limit turns a start that hangs on the FIFO into a failed test; the destructor
        // then kills the process.
        ASSERT_TRUE(game.waitForLine(c.line, 10s)) << game.output();
        // Code 6 is the exit for game data that cannot be used, the same for levels, weapons and
        // screens.
        EXPECT_EQ(game.finish(), 6);
        EXPECT_FALSE(fs::exists(store));
    }
}

// So does a broken weapon table, with the same discipline.
TEST_F(ProcessTest, ABrokenWeaponTableStopsTheStart) {
    const fs::path data = dir.path() / "data";
    fs::copy(fs::path(FPS_SOURCE_DATA_DIR), data, fs::copy_options::recursive);
    std::ifstream in(data / "weapons.json");
    std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string magazine = R"("magazine": 12)";
    // Looks the text up in the real table. Should that table change, the assertion stops the test
    // before it can run with data that was never broken.
    const auto at = table.find(magazine);
    ASSERT_NE(at, std::string::npos);
    table.replace(at, magazine.size(), R"("magazine": "twelve")");
    std::ofstream(data / "weapons.json", std::ios::trunc) << table;
    setenv("FPS_DATA_DIR", data.c_str(), 1);
    GameProcess game({"--headless", "--seconds", "1", "--store", store.string()});
    unsetenv("FPS_DATA_DIR");
    EXPECT_EQ(game.finish(), 6);
    // find stops at the first match and the index counts from 0, so the first weapon with a
    // magazine of 12 is the third in the table.
    EXPECT_NE(game.output().find("weapons.json: weapons[2].magazine: is not a whole number"), std::string::npos)
        << game.output();
    EXPECT_FALSE(fs::exists(store));
}

// So does a screen file that does not hold together: the line names the
// file, the node and the field.
TEST_F(ProcessTest, ABrokenScreenFileStopsTheStart) {
    const fs::path data = dir.path() / "data";
    fs::copy(fs::path(FPS_SOURCE_DATA_DIR), data, fs::copy_options::recursive);
    const fs::path gate = data / "scenes" / "Gate.json";
    std::ifstream in(gate);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string click = R"("operation": "go_back")";
    const auto at = text.find(click);
    ASSERT_NE(at, std::string::npos);
    // Only the operation's name changes and the JSON stays well formed, so the fault has to be
    // found by checking the value, not by the parser.
    text.replace(at, click.size(), R"("operation": "goBack")");
    std::ofstream(gate, std::ios::trunc) << text;
    setenv("FPS_DATA_DIR", data.c_str(), 1);
    GameProcess game({"--headless", "--seconds", "1", "--store", store.string()});
    unsetenv("FPS_DATA_DIR");
    EXPECT_EQ(game.finish(), 6);
    // The place is given as the file, the node's path in the scene, and then the field within that
    // node, where clicks[0] is the button's first click.
    EXPECT_NE(game.output().find(gate.string() + ": GateCanvas/WrongAnswer/Back.button.clicks[0].operation: is \"goBack\""),
              std::string::npos)
        << game.output();
    EXPECT_FALSE(fs::exists(store));
}

}  // namespace
