#pragma once
// AudioSource: a sound a node can play. `clip` names the sound; play()
// starts it from the beginning, playOneShot layers a clip over whatever
// plays. With playOnEnable the clip starts each time the node becomes
// active (voice lines, music). Headless runs are silent: the source only
// keeps what it was asked to play, which a desktop mixer reads and tests
// check. Nothing plays while the world's audio is paused.

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace engine {

using AudioClip = std::string;  // the sound's name; empty: none

class AudioSource : public Copyable<AudioSource> {
public:
    AudioClip clip;
    bool playOnEnable = false;
    bool loop = false;

    void play();
    void playOneShot(const AudioClip& oneShot);
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

    // Every clip started, oldest first (play and one-shots alike).
    const std::vector<AudioClip>& started() const { return started_; }

    void onEnable() override;

private:
    bool playing_ = false;
    std::vector<AudioClip> started_;
};

}  // namespace engine
