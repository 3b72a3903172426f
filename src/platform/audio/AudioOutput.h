#pragma once
// AudioOutput: where sounds go. The engine's VoiceMixer is the one the game
// plays through; it sounds only once the desktop window opens the sound
// device on it (SDL2_mixer); headless and muted runs have none, and nothing
// is heard, but what would sound is still counted (VoiceMixer::heard).
// Called from the main thread only.

#include <cstdint>
#include <string_view>

namespace engine {

// One playing sound; a stale voice (its sound ended, the channel reused) is harmless.
struct Voice {
    int channel = -1;
    std::uint64_t serial = 0;
    bool valid() const { return channel >= 0; }
};

enum class Bus { Effects, Music };

// Who keeps a voice when every one is taken: later names win.
enum class Priority { DistantSteps, Steps, EnemyFire, Cue, Blast, PlayerFire };

// Left and right channel gains 0..1 (Placement.h for sounds in the world).
struct StereoGains {
    float left = 1.0f;
    float right = 1.0f;
};

struct SoundRequest {
    std::string_view clip;
    float volume = 1.0f;  // 0..1
    bool loop = false;
    StereoGains gains{};
    Priority priority = Priority::Cue;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // volume 0..1; an unknown clip plays nothing and returns an invalid voice.
    virtual Voice play(std::string_view clip, float volume, bool loop) = 0;
    virtual void stop(Voice voice) = 0;
    virtual void setVolume(Voice voice, float volume) = 0;
    virtual bool playing(Voice voice) const = 0;
    // Every voice holds (and new ones wait) while paused.
    virtual void setPaused(bool paused) = 0;

    // A placed or prioritised effect; outputs without placement play it centred.
    virtual Voice start(const SoundRequest& r) {
        return play(r.clip, r.volume * (r.gains.left > r.gains.right ? r.gains.left : r.gains.right), r.loop);
    }
    // Music: one loop sounds, the one asked for last of those still held.
    // Asking for the one already playing keeps it going from where it is; a
    // track released by all that asked for it fades out (MusicTrack.h).
    virtual void playMusic(std::string_view /*clip*/) {}
    virtual void releaseMusic(std::string_view /*clip*/) {}
    // The music switch of the settings panels: silenced, the loop runs on unheard.
    virtual void muteMusic(bool /*muted*/) {}
    // The settings' music and effects volumes, 0..1.
    virtual void setBusVolume(Bus, float /*volume*/) {}
    virtual float busVolume(Bus) const { return 1.0f; }
};

}  // namespace engine
