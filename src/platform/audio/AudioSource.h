#pragma once
// AudioSource: plays clips at its node. Clips are names the desktop build
// maps to sound files; headless runs only count what was played.
// A one-shot plays over whatever is already playing on the source.

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace engine {

using AudioClip = std::string;  // empty: no clip

class AudioSource : public Copyable<AudioSource> {
public:
    AudioClip clip;
    float volume = 1.0f;  // 0..1

    struct Played {
        AudioClip clip;
        float volumeScale;
    };

    // An empty clip plays nothing.
    void playOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    void play() { playOneShot(clip); }
    const std::vector<Played>& played() const { return played_; }

private:
    std::vector<Played> played_;
};

}  // namespace engine
