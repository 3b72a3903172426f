// The mix the sound device plays: voices, their gains, the buses, the
// limiter, the music slot and the count of what was asked to sound.
#include "platform/audio/VoiceMixer.h"

#include "SoundMeasures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using namespace testing_support;

namespace {

constexpr int kFullScale = 32767;
constexpr std::int16_t kLevel = 16000;  // of the test clips: half scale

// Every sample has the same value, so the level in the output shows directly what gains and fades
// did to it.
clips::Clip steady(std::string name, std::size_t samples, bool loop = false) {
    return {std::move(name), std::vector<std::int16_t>(samples, kLevel), loop};
}

// Returns 2 * frames samples, left and right alternating. The mixer keeps its place between calls,
// so a test can also render and drop the result just to let time pass.
std::vector<std::int16_t> render(VoiceMixer& mixer, int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(2 * frames));
    mixer.render(out.data(), frames);
    return out;
}

// Picks one ear out of the alternating samples: 0 takes indices 0, 2, 4 for the left, 1 takes 1,
// 3, 5 for the right.
std::vector<std::int16_t> channel(const std::vector<std::int16_t>& stereo, int which) {
    std::vector<std::int16_t> out;
    for (std::size_t i = static_cast<std::size_t>(which); i < stereo.size(); i += 2) out.push_back(stereo[i]);
    return out;
}

// The lengths matter: "short" is over after 10 frames, within a single small render, while "tone"
// outlasts the short renders made with it.
void loadTestClips(VoiceMixer& mixer) {
    std::vector<clips::Clip> bank;
    bank.push_back(steady("tone", 100000));
    bank.push_back(steady("short", 10));
    bank.push_back(steady("loopA", 50000, true));
    bank.push_back(steady("loopB", 50000, true));
    mixer.load(std::move(bank));
}

const std::vector<clips::Clip>& gameClips() {
    static const std::vector<clips::Clip> made = clips::generateAll();
    return made;
}

TEST(VoiceMixer, GainsPlaceAVoiceBetweenTheEarsAndTheBusScalesIt) {
    VoiceMixer mixer({});
    loadTestClips(mixer);
    ASSERT_TRUE(mixer.start({.clip = "tone", .gains = {1.0f, 0.0f}}).valid());
    auto out = render(mixer, 64);
    // Compares the last of the 64 frames, within 2 units, so nothing is claimed about how the
    // first frames come in.
    EXPECT_NEAR(channel(out, 0)[63], kLevel, 2);
    EXPECT_EQ(peakOf(channel(out, 1)), 0);

    VoiceMixer halved({});
    loadTestClips(halved);
    halved.setBusVolume(Bus::Effects, 0.5f);
    halved.start({.clip = "tone"});
    out = render(halved, 64);
    // 16000 * 0.5 = 8000 in both ears, as a voice started without gains is centred.
    EXPECT_NEAR(channel(out, 0)[63], kLevel / 2, 2);
    EXPECT_NEAR(channel(out, 1)[63], kLevel / 2, 2);
}

TEST(VoiceMixer, AOneShotEndsAndFreesItsVoiceAndAnUnknownClipPlaysNothing) {
    VoiceMixer mixer({});
    loadTestClips(mixer);
    const Voice v = mixer.start({.clip = "short"});
    EXPECT_TRUE(mixer.playing(v));
    const auto out = render(mixer, 20);
    EXPECT_FALSE(mixer.playing(v));
    // Two samples per frame put frame 10 at index 20, the first frame after the clip's samples 0
    // to 9.
    EXPECT_EQ(out[2 * 10], 0) << "silence after its end";
    EXPECT_FALSE(mixer.start({.clip = "nonesuch"}).valid());
    // A refused clip is not counted, whereas "short" stays counted after its voice has ended.
    EXPECT_EQ(mixer.heard("nonesuch"), 0);
    EXPECT_EQ(mixer.heard("short"), 1);
}

// Every voice taken: who gets one.
TEST(VoiceMixer, WhenEveryVoiceIsTakenTheMoreImportantSoundWins) {
    // Rank decides first and volume settles ties within a rank. A blast at 0.2 takes a voice from
    // enemy fire at 1.0, while steps at 1.0 get nothing from the player's fire at 0.1.
    const struct Case {
        const char* what;
        Priority held;
        float heldVolume;
        Priority asked;
        float askedVolume;
        bool plays;
    } cases[] = {
        {"the player's shot over distant enemy steps", Priority::DistantSteps, 1.0f, Priority::PlayerFire, 1.0f, true},
        {"a blast over enemy fire", Priority::EnemyFire, 1.0f, Priority::Blast, 0.2f, true},
        {"distant steps never over the player's shots", Priority::PlayerFire, 0.1f, Priority::DistantSteps, 1.0f, false},
        {"enemy fire not over a blast", Priority::Blast, 0.5f, Priority::EnemyFire, 1.0f, false},
        {"a louder one of the same rank over a quieter", Priority::EnemyFire, 0.2f, Priority::EnemyFire, 0.9f, true},
        {"a quieter one of the same rank not over a louder", Priority::EnemyFire, 0.9f, Priority::EnemyFire, 0.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoiceMixer mixer({});
    loadTestClips(mixer);
        std::vector<Voice> held;
        for (int i = 0; i < VoiceMixer::kMaxVoices; ++i)
            held.push_back(mixer.start({.clip = "tone", .volume = c.heldVolume, .priority = c.held}));
        // Makes sure that filling the mixer did not already push out one of its own voices, which
        // would spoil the count below.
        for (const Voice& v : held) ASSERT_TRUE(mixer.playing(v));
        const Voice asked = mixer.start({.clip = "tone", .volume = c.askedVolume, .priority = c.asked});
        EXPECT_EQ(asked.valid(), c.plays);
        const auto lost = std::count_if(held.begin(), held.end(), [&](const Voice& v) { return !mixer.playing(v); });
        // A sound that gets in costs exactly one held voice; a refused one costs none.
        EXPECT_EQ(lost, c.plays ? 1 : 0);
    }
}

TEST(VoiceMixer, OfEqualVoicesTheOldestGivesWay) {
    VoiceMixer mixer({});
    loadTestClips(mixer);
    std::vector<Voice> held;
    // Same clip, volume and rank throughout, which leaves age as the difference between them.
    for (int i = 0; i < VoiceMixer::kMaxVoices; ++i) held.push_back(mixer.start({.clip = "tone"}));
    ASSERT_TRUE(mixer.start({.clip = "tone"}).valid());
    EXPECT_FALSE(mixer.playing(held.front()));
    EXPECT_TRUE(mixer.playing(held.back()));
}

// The loudest case: every voice on the loudest clips at full volume, centred.
TEST(VoiceMixer, NoPileOfSoundsGoesPastFullScale) {
    VoiceMixer mixer({});
    mixer.load(gameClips());
    const char* loudest[] = {clips::kExplosion, clips::kShotSniper, clips::kShotAk47, clips::kShotPistol};
    // Adds up the peaks as if they all fell on the same sample, an upper bound for the effects. It
    // has to exceed 4 * 32767 = 131068, or the limiter would not be put to the test.
    int summedPeaks = 0;
    for (int i = 0; i < VoiceMixer::kMaxVoices; ++i) {
        const char* name = loudest[i % 4];
        ASSERT_TRUE(mixer.start({.clip = name, .priority = Priority::PlayerFire}).valid());
        auto it = std::find_if(gameClips().begin(), gameClips().end(), [&](const auto& c) { return c.name == name; });
        summedPeaks += peakOf(it->samples);
    }
    mixer.playMusic(clips::kMusicDesert);
    ASSERT_GT(summedPeaks, 4 * kFullScale) << "the case must be able to clip";
    const auto out = render(mixer, clips::kSampleRate);
    const int peak = peakOf(out);
    EXPECT_LT(peak, kFullScale);
    EXPECT_GT(peak, kFullScale / 2) << "loud, only not clipped";
    // Each ear is measured by itself with a stride of 2. Centred voices give equal left and right
    // samples, and read in sequence those pairs would look like flat runs.
    EXPECT_LE(longestFlatTop(out, 2, 0), 4) << "limited, not cut flat";
    EXPECT_LE(longestFlatTop(out, 2, 1), 4);
    // Afterwards a lone shot is heard at its own level again: the limiter lets go.
    render(mixer, clips::kSampleRate * 2);
    // A fresh mixer that has had nothing to limit gives the level to compare with.
    VoiceMixer lone({});
    lone.load(gameClips());
    lone.start({.clip = clips::kShotPistol});
    // The music is turned down and a second rendered before the shot, so that the shot is what the
    // peak measures. The tolerance of 0.02 is about 655 units.
    mixer.setBusVolume(Bus::Music, 0.0f);
    render(mixer, clips::kSampleRate);
    mixer.start({.clip = clips::kShotPistol});
    EXPECT_NEAR(peakOf(render(mixer, 4000)), peakOf(render(lone, 4000)), kFullScale * 0.02);
}

TEST(VoiceMixer, MusicPlaysUnderTheEffectsAtTheDefaultVolumes) {
    VoiceMixer music({});
    music.load(gameClips());
    music.playMusic(clips::kMusicRidge);
    render(music, clips::kSampleRate);  // past the fade in
    // Four seconds of music, so that a quiet passage does not pass for its peak.
    const int musicPeak = peakOf(render(music, clips::kSampleRate * 4));
    VoiceMixer shot({});
    shot.load(gameClips());
    shot.start({.clip = clips::kShotM416});
    const int shotPeak = peakOf(render(shot, clips::kSampleRate / 2));
    EXPECT_GT(musicPeak, 0);
    EXPECT_LT(musicPeak, shotPeak / 2);
}

TEST(VoiceMixer, TheSameTrackAskedForAgainPlaysOnAndTheLatestHeldSounds) {
    VoiceMixer mixer({});
    loadTestClips(mixer);
    mixer.playMusic("loopA");
    // Gets the track under way, so that starting it over would be a real change.
    render(mixer, 1000);
    // One scene's track goes, the next scene's copy of it comes, in one frame.
    mixer.releaseMusic("loopA");
    mixer.playMusic("loopA");
    // Release and request came with no render in between, so the track carries on and its count
    // stays at 1.
    EXPECT_EQ(mixer.heard("loopA"), 1) << "not started over";
    EXPECT_TRUE(mixer.musicAudible());

    // loopA is not released here. It stays held beneath loopB, which is why releasing loopB brings
    // it back, and that return counts as a second start.
    mixer.playMusic("loopB");  // a level's music over the menu's
    EXPECT_EQ(mixer.music(), "loopB");
    mixer.releaseMusic("loopB");
    EXPECT_EQ(mixer.music(), "loopA") << "back to the one still held";
    EXPECT_EQ(mixer.heard("loopA"), 2);

    mixer.releaseMusic("loopA");
    // Turns false at the release, while the track still has its fade to play out.
    EXPECT_FALSE(mixer.musicAudible());
    // Renders the whole fade plus 10 frames, so the fraction lost in the cast cannot leave a tail
    // in the next check.
    render(mixer, static_cast<int>(VoiceMixer::kMusicFadeSeconds * clips::kSampleRate) + 10);
    EXPECT_EQ(peakOf(render(mixer, 100)), 0) << "faded out";
    EXPECT_EQ(mixer.music(), "");
}

TEST(VoiceMixer, AStoppedClockDucksTheMusicTheSwitchSilencesItAndPauseHoldsAll) {
    VoiceMixer mixer({});
    loadTestClips(mixer);
    mixer.playMusic("loopA");
    // Lets the fade in finish first, so that full is the settled level the later checks are
    // measured against.
    render(mixer, clips::kSampleRate);
    const int full = peakOf(render(mixer, 100));
    ASSERT_GT(full, 0);

    mixer.setMusicDucked(true);
    render(mixer, clips::kSampleRate);
    const int ducked = peakOf(render(mixer, 100));
    // With a full level of 5000, the ducked one has to lie between 1000 and 2500: clearly lower,
    // yet still heard.
    EXPECT_GT(ducked, full / 5);
    EXPECT_LT(ducked, full / 2);
    // Lifted before the mute is tried, as the last music check expects exactly the full level
    // again.
    mixer.setMusicDucked(false);

    mixer.muteMusic(true);
    render(mixer, clips::kSampleRate);
    EXPECT_EQ(peakOf(render(mixer, 100)), 0);
    mixer.muteMusic(false);
    render(mixer, clips::kSampleRate);
    EXPECT_EQ(peakOf(render(mixer, 100)), full);

    // The clip lasts 10 frames, so the 100 rendered under pause would have ended it if voices
    // moved on. After the pause the same 100 do end it.
    const Voice v = mixer.start({.clip = "short"});
    mixer.setPaused(true);
    EXPECT_EQ(peakOf(render(mixer, 100)), 0);
    EXPECT_TRUE(mixer.playing(v)) << "held, not ended";
    mixer.setPaused(false);
    render(mixer, 100);
    EXPECT_FALSE(mixer.playing(v));
}

}  // namespace
