#pragma once
// AudioSource: a node's sound. `clip` names one of the generated clips
// (ClipSynth.h). play() starts it (again, from the top), looping when `loop`;
// playOneShot() plays a clip over whatever else sounds, never looping, at a
// priority for the voice cap (VoiceMixer.h); playOneShotAt() places it where
// the node stands, heard from the AudioListener.
// Nothing sounds without an audio output (headless, muted) or while the
// world's audio is paused (the front end holds the output's voices then, once
// a frame); a looping sound stops
// when its source is disabled or destroyed.

#include "platform/audio/AudioOutput.h"
#include "platform/audio/Placement.h"
#include "platform/core/Component.h"

#include <string>

namespace engine {

class AudioSource : public Copyable<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(std::string clipName, float vol = 1.0f) : clip(std::move(clipName)), volume(vol) {}
    AudioSource(const AudioSource& other) : Copyable(other), clip(other.clip), volume(other.volume), loop(other.loop) {}

    std::string clip;
    float volume = 1.0f;  // 0..1
    bool loop = false;

    void play();
    void stop();
    void playOneShot(const std::string& clipName = {}, Priority priority = Priority::Cue);
    // A one-shot heard from where the node stands (AudioListener.h).
    void playOneShotAt(const std::string& clipName, Priority priority, Reach reach);
    void setVolume(float v);
    bool isPlaying() const;

    void onDisable() override { stop(); }

private:
    Voice voice_;
};

// Plays the source on the node, if it has one (a weapon's shot, a button's click).
void playSoundOf(const SceneNode& node, const std::string& clipName = {}, Priority priority = Priority::Cue);
// The same, heard from where the node stands: an enemy's shot, its steps.
void playPlacedSoundOf(const SceneNode& node, const std::string& clipName, Priority priority, Reach reach);
// A clip at a point of the world, no source needed: a blast, a bounce.
void playSoundAt(World& world, std::string_view clip, glm::vec3 where, Priority priority, Reach reach,
                 float volume = 1.0f);

}  // namespace engine
