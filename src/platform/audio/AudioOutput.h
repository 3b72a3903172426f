#pragma once
// AudioOutput: where sounds go. The desktop window opens one on the sound
// device (SDL2_mixer); headless and muted runs have none, and everything that
// would sound is silently skipped. Called from the main thread only.

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class Log;

// One playing sound; a stale voice (its sound ended, the channel reused) is harmless.
struct Voice {
    int channel = -1;
    std::uint64_t serial = 0;
    bool valid() const { return channel >= 0; }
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
};

// Opens the sound device with the game's generated clips; null (the reason
// logged) when there is no device.
std::unique_ptr<AudioOutput> openMixerOutput(Log& log);

}  // namespace engine
