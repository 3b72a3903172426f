#pragma once
// VoiceMixer: the engine's AudioOutput. It keeps the voices (at most
// kMaxVoices effects plus the music), mixes them in stereo with their gains,
// the two bus volumes and a limiter, and counts what was asked to sound, so
// headless and muted runs (no device) can be checked all the same.
//
// Threads: everything but render() is called on the main thread; render()
// runs on the sound device's thread (SoundDevice.h) and takes the same lock.
// The world's audio pause and a stopped clock are read once a frame
// (frameEnd): paused, nothing sounds; time stopped, the music is ducked.

#include "platform/audio/AudioOutput.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/Limiter.h"
#include "platform/core/EngineSystem.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace engine {

// One sound asked for, as the mixer took it.
struct HeardSound {
    std::string clip;
    Bus bus = Bus::Effects;
    Priority priority = Priority::Cue;
    StereoGains gains{};
};

class VoiceMixer final : public AudioOutput, public EngineSystem {
public:
    static constexpr int kMaxVoices = 24;             // effects at once; the music has its own
    static constexpr float kMusicVolume = 0.5f;       // default, under the effects
    static constexpr float kEffectsVolume = 1.0f;
    static constexpr float kMusicDucked = 0.35f;      // share kept while the clock is stopped
    static constexpr float kMusicFadeSeconds = 0.5f;  // in, out, and between tracks
    static constexpr std::size_t kRecentKept = 256;

    // `known`: the clips that may be asked for (counted even with no
    // sound loaded); the samples come with load().
    explicit VoiceMixer(std::vector<std::string> known);

    // Before the device starts pulling: the samples of the clips.
    void load(std::vector<clips::Clip> clips);
    bool loaded() const { return !pcm_.empty(); }

    Voice play(std::string_view clip, float volume, bool loop) override;
    Voice start(const SoundRequest& r) override;
    void stop(Voice voice) override;
    void setVolume(Voice voice, float volume) override;
    bool playing(Voice voice) const override;
    void setPaused(bool paused) override;
    void playMusic(std::string_view clip) override;
    void releaseMusic(std::string_view clip) override;
    void setBusVolume(Bus bus, float volume) override;
    float busVolume(Bus bus) const override;
    void muteMusic(bool muted) override;
    void setMusicDucked(bool ducked);

    void frameEnd(World& world) override;

    // Sound thread: `frames` frames of interleaved left/right 16-bit samples.
    void render(std::int16_t* out, int frames);

    // The probe: how often a clip was asked to sound (and got past its
    // checks; a music track: each time it starts from the top), the latest
    // requests, the music track that sounds (or fades out) and whether it
    // is heard.
    int heard(std::string_view clip) const;
    std::deque<HeardSound> recent() const;
    std::string music() const;
    bool musicAudible() const;

private:
    struct Pcm {
        std::vector<std::int16_t> samples;
        bool loop = false;
    };
    struct Slot {
        const Pcm* pcm = nullptr;  // null: free
        std::size_t position = 0;
        float volume = 1.0f;
        StereoGains gains{};
        bool loop = false;
        Priority priority = Priority::Cue;
        std::uint64_t serial = 0;
        float loudness() const { return volume * std::max(gains.left, gains.right); }
    };
    struct Track {
        std::string clip;  // empty: none
        const Pcm* pcm = nullptr;
        std::size_t position = 0;
        float level = 0.0f;  // the fade, 0..1
        bool held = false;   // asked for and not released
    };

    int slotFor(Priority priority, float loudness) const;
    void note(std::string_view clip, Bus bus, Priority priority, StereoGains gains);
    const Pcm* find(std::string_view clip) const;
    float nextMusic(Track& track, float fadeStep);
    void followClaims();

    mutable std::mutex mutex_;
    std::set<std::string, std::less<>> known_;
    std::map<std::string, Pcm, std::less<>> pcm_;
    std::array<Slot, kMaxVoices> slots_{};
    std::uint64_t serial_ = 0;
    Track music_;
    Track outgoing_;  // the previous track, fading out under the new one
    struct Claim {
        std::string clip;
        int holders = 0;
    };
    std::vector<Claim> claims_;  // latest last
    bool musicMuted_ = false;
    bool paused_ = false;
    bool ducked_ = false;
    float duck_ = 1.0f;  // smoothed towards 0 (muted), kMusicDucked or 1
    float musicVolume_ = kMusicVolume;
    float effectsVolume_ = kEffectsVolume;
    Limiter limiter_{clips::kSampleRate};
    std::map<std::string, int, std::less<>> counts_;
    std::deque<HeardSound> recent_;
};

}  // namespace engine
