// The generated clips, judged by numbers in place of ears.
#include "platform/audio/ClipSynth.h"
#include "platform/audio/Wav.h"

#include "SoundMeasures.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using namespace testing_support;

namespace {

constexpr int kFullScale = 32767;

// Generated on first use and kept for the rest of the run, so the tests share one set and the
// references clip() returns stay valid.
const std::vector<clips::Clip>& all() {
    static const std::vector<clips::Clip> made = clips::generateAll();
    return made;
}

// Throws on an unknown name, which fails the calling test at once instead of letting it measure an
// empty clip.
const clips::Clip& clip(std::string_view name) {
    auto it = std::find_if(all().begin(), all().end(), [&](const auto& c) { return c.name == name; });
    if (it == all().end()) throw std::runtime_error("no clip " + std::string(name));
    return *it;
}

// Turns a time into a sample index, dropping any fraction: at(0.5) is half of kSampleRate.
std::size_t at(double seconds) { return static_cast<std::size_t>(seconds * clips::kSampleRate); }

TEST(ClipSynth, TheSameClipsOnEveryRunAndTheNamesListed) {
    // A second generation is held against the cached first, sample by sample, so output that
    // varied from run to run would show. Sizes are asserted first because the loop indexes both
    // lists.
    const auto again = clips::generateAll();
    ASSERT_EQ(again.size(), all().size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].name, all()[i].name);
        EXPECT_TRUE(again[i].samples == all()[i].samples) << again[i].name;
    }
    std::set<std::string> made;
    for (const auto& c : all()) made.insert(c.name);
    const auto listed = clips::names();
    EXPECT_EQ(made, std::set<std::string>(listed.begin(), listed.end()));
    // A set swallows duplicates, so the comparison above cannot see them; a name made twice leaves
    // the set smaller than the list.
    EXPECT_EQ(made.size(), all().size()) << "a name made twice";
}

// Heard, never at full scale, never cut flat at its top (the blast once was).
TEST(ClipSynth, EveryClipIsAudibleBelowFullScaleAndUnclipped) {
    for (const auto& c : all()) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.samples.empty());
        const int peak = peakOf(c.samples);
        // Integer division puts the floor at 3276, so a peak of 3277 is the quietest that passes.
        EXPECT_GT(peak, kFullScale / 10);
        EXPECT_LT(peak, kFullScale);
        EXPECT_LE(longestFlatTop(c.samples), 4) << "flat-topped at " << peak;
    }
}

TEST(ClipSynth, TheBlastHitsAtOnceRumblesLowAndDiesAway) {
    const auto& blast = clip(clips::kExplosion).samples;
    const int peak = peakOf(blast);
    EXPECT_EQ(peakOf(blast, 0, at(0.08)), peak) << "the peak comes in the first 80 ms";
    EXPECT_GE(peak, peakOf(clip(clips::kShotAk47).samples)) << "no gun outshouts the blast";
    // Compares the last 0.3 s with the first 0.3 s; a ratio of 0.05 is about 26 dB down. The
    // subtraction is unsigned, so the clip has to be at least 0.3 s long.
    EXPECT_LT(rmsOf(blast, blast.size() - at(0.3), blast.size()), 0.05 * rmsOf(blast, 0, at(0.3)));
    EXPECT_LT(centroidOf(blast, clips::kSampleRate, 4096), 600.0) << "a rumble, not a hiss";
}

// Six guns, six sounds: any two differ clearly in length or in brightness.
TEST(ClipSynth, EachWeaponHasAShotOfItsOwn) {
    const std::vector<const char*> shots = {clips::kShotAk47, clips::kShotMachineGun, clips::kShotPistol,
                                            clips::kShotM416, clips::kShotMp5,        clips::kShotSniper};
    std::vector<double> brightness;
    // Worked out once per clip ahead of the pair loop, because centroidOf does work that grows
    // with the square of its window.
    for (const char* name : shots) brightness.push_back(centroidOf(clip(name).samples, clips::kSampleRate));
    for (std::size_t i = 0; i < shots.size(); ++i)
        for (std::size_t j = i + 1; j < shots.size(); ++j) {
            SCOPED_TRACE(std::string(shots[i]) + " / " + shots[j]);
            const auto& a = clip(shots[i]).samples;
            const auto& b = clip(shots[j]).samples;
            // The difference as a share of the longer clip: 1000 and 900 samples give 0.1, which
            // passes the 0.08 limit. The casts come before the subtraction because unsigned sizes
            // would wrap when b is longer.
            const double lengths = std::abs(static_cast<double>(a.size()) - static_cast<double>(b.size())) /
                                   static_cast<double>(std::max(a.size(), b.size()));
            const double apart = std::abs(brightness[i] - brightness[j]) / std::max(brightness[i], brightness[j]);
            // Either measure is enough, so two shots of equal length still pass if their centroids
            // lie 8% apart.
            EXPECT_TRUE(lengths >= 0.08 || apart >= 0.08) << "length " << lengths << ", brightness " << apart;
        }
}

TEST(ClipSynth, StepsSitUnderTheShotsAndEachSurfaceSoundsItsOwn) {
    const std::vector<const char*> steps = {clips::kStepSand, clips::kStepGrass, clips::kStepConcrete, clips::kStepMetal};
    std::vector<double> brightness;
    for (const char* name : steps) {
        SCOPED_TRACE(name);
        EXPECT_LT(peakOf(clip(name).samples), peakOf(clip(clips::kShotPistol).samples) / 2);
        brightness.push_back(centroidOf(clip(name).samples, clips::kSampleRate, 2048));
    }
    // Each pair is compared once. The gap is a share of the brighter centroid, so 1000 Hz and 700
    // Hz differ by 0.3 and pass, while 1000 Hz and 800 Hz give 0.2 and fail.
    for (std::size_t i = 0; i < steps.size(); ++i)
        for (std::size_t j = i + 1; j < steps.size(); ++j)
            EXPECT_GT(std::abs(brightness[i] - brightness[j]) / std::max(brightness[i], brightness[j]), 0.25)
                << steps[i] << " sounds like " << steps[j] << ": " << brightness[i] << " " << brightness[j];
}

// Played end to start, a loop goes on as smoothly as anywhere inside it.
TEST(ClipSynth, MusicLoopsRunOnAcrossTheirSeam) {
    for (const char* name : {clips::kMusicMenu, clips::kMusicDesert, clips::kMusicForest, clips::kMusicRidge}) {
        SCOPED_TRACE(name);
        const auto& m = clip(name);
        EXPECT_TRUE(m.loop);
        const auto& s = m.samples;
        ASSERT_GT(s.size(), at(8.0)) << "long enough not to nag";
        int steepest = 0, sharpestBend = 0;
        // Finds the largest step and the largest change of step inside the clip, which become the
        // limits for the seam. Samples 0, 100, 150 have a last step of 50 and a bend of 150 - 200
        // + 0 = -50. The index starts at 2 because a bend needs two earlier samples.
        for (std::size_t i = 2; i < s.size(); ++i) {
            steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
            sharpestBend = std::max(sharpestBend, std::abs(s[i] - 2 * s[i - 1] + s[i - 2]));
        }
        const std::size_t n = s.size();
        // In a loop s[0] follows s[n - 1]. One step crosses that seam and two bends do, one
        // centred on the last sample and one on the first, so all three are checked.
        EXPECT_LE(std::abs(s[0] - s[n - 1]), steepest);
        EXPECT_LE(std::abs(s[0] - 2 * s[n - 1] + s[n - 2]), sharpestBend);
        EXPECT_LE(std::abs(s[1] - 2 * s[0] + s[n - 1]), sharpestBend);
    }
}

TEST(ClipSynth, LevelGroupsOfTenShareAMusic) {
    // Both ends of each group are listed, so a boundary off by one shows up at 10/11 or 20/21.
    const struct {
        int level;
        std::string_view music;
    } cases[] = {{1, clips::kMusicDesert},  {10, clips::kMusicDesert}, {11, clips::kMusicForest},
                 {20, clips::kMusicForest}, {21, clips::kMusicRidge},  {30, clips::kMusicRidge}};
    for (const auto& c : cases) EXPECT_EQ(clips::levelMusic(c.level), c.music) << c.level;
    EXPECT_NO_THROW(clip(clips::levelMusic(1)));
}

// Reads n bytes, lowest first, by starting at the highest and shifting: 0x10 0x27 becomes 0x2710,
// or 10000. The cast to unsigned char keeps a byte above 127 from spreading its sign over the
// upper bits.
std::uint32_t little(const std::string& bytes, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// The dump a person listens to holds the samples the game plays.
TEST(ClipSynth, AClipWrittenAsWavReadsBackSampleForSample) {
    TempDir dir;
    const auto& blast = clip(clips::kExplosion);
    const auto file = dir.path() / "explosion.wav";
    ASSERT_TRUE(writeWav(file, blast.samples, clips::kSampleRate));
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 44 bytes of header, made of 12 for RIFF, 24 for the format chunk and 8 for the data chunk's
    // head, then two bytes per sample. The fixed offsets below rely on this layout.
    ASSERT_EQ(bytes.size(), 44 + 2 * blast.samples.size());
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(little(bytes, 22, 2), 1u);  // mono
    EXPECT_EQ(little(bytes, 24, 4), static_cast<std::uint32_t>(clips::kSampleRate));
    EXPECT_EQ(little(bytes, 34, 2), 16u);
    EXPECT_EQ(little(bytes, 40, 4), 2 * blast.samples.size());
    std::vector<std::int16_t> back;
    // Narrowing to 16 bits brings the sign back: 0xFFFF reads as 65535 and becomes -1.
    for (std::size_t i = 44; i < bytes.size(); i += 2) back.push_back(static_cast<std::int16_t>(little(bytes, i, 2)));
    EXPECT_TRUE(back == blast.samples);
    // Nothing has created the "missing" folder, so the file cannot be opened and the failure has
    // to come back as false.
    EXPECT_FALSE(writeWav(dir.path() / "missing" / "x.wav", blast.samples, clips::kSampleRate));
}

}  // namespace
