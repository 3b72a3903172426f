// Opening the sound device says what it has to say through the game's log,
// once: the sound library prints nothing of its own to stderr.
#include "platform/audio/SoundDevice.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include <algorithm>
#include <cstring>
#include <string>

using namespace engine;

namespace {

// What the code under test writes to stderr (the descriptor itself, where C
// libraries write), and the log lines it writes.
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        file_ = std::tmpfile();
        dup2(fileno(file_), STDERR_FILENO);
    }
    ~StderrCapture() {
        restore();
        std::fclose(file_);
    }
    std::string text() {
        restore();
        std::rewind(file_);
        std::string out;
        for (int c; (c = std::fgetc(file_)) != EOF;) out.push_back(static_cast<char>(c));
        return out;
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    int saved_ = -1;
    FILE* file_ = nullptr;
};

TEST(SoundDevice, OpeningItWritesNothingButAtMostOneWarning) {
    // Twice: the second open finds the library as the first one left it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        Log log;
        LogCapture logged(log);
        StderrCapture err;
        VoiceMixer mixer(clips::names());
        std::unique_ptr<SoundDevice> out = openSoundDevice(log, mixer);
        out.reset();
        EXPECT_EQ(err.text(), "");
        if (logged.lines().empty()) continue;  // a machine with a sound device
        ASSERT_EQ(logged.lines().size(), 1u);
        EXPECT_EQ(logged.lines()[0].level, LogLevel::Warning);
        EXPECT_TRUE(logged.lines()[0].text.starts_with("no sound: ")) << logged.lines()[0].text;
    }
}

// The whole way to the card: SDL's file-writing driver stands in for one,
// and what it was handed is the mixer's limited mix of the clips.
TEST(SoundDevice, TheCardGetsTheMixOfTheClipsUnclipped) {
    const auto file = std::filesystem::temp_directory_path() / ("fps-sound-" + std::to_string(getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        Log log;
        VoiceMixer mixer(clips::names());
        std::unique_ptr<SoundDevice> device = openSoundDevice(log, mixer);
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        ASSERT_TRUE(device) << "the file driver always opens";
        ASSERT_TRUE(mixer.loaded());
        for (const char* loud : {clips::kExplosion, clips::kShotSniper, clips::kShotAk47, clips::kShotPistol})
            for (int i = 0; i < 4; ++i) mixer.start({.clip = loud, .priority = Priority::PlayerFire});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    ASSERT_GT(bytes.size(), 4u * 4096u) << "the device pulled the mix";
    std::vector<std::int16_t> pcm(bytes.size() / 2);
    std::memcpy(pcm.data(), bytes.data(), pcm.size() * 2);
    int peak = 0;
    for (std::int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 32767 / 2) << "heard";
    EXPECT_LT(peak, 32767) << "limited below full scale";
}

}  // namespace
