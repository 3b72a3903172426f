// Opening the sound device says what it has to say through the game's log,
// once: the sound library prints nothing of its own to stderr.
#include "platform/audio/SoundDevice.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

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

}  // namespace
