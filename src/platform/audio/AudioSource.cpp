/*
 * Starts and stops sounds on the world's audio output, which may be absent. A source remembers one
 * voice, the one begun by play, and stop, setVolume and isPlaying act on that voice. One-shots are
 * sent off without keeping their voice, and placed ones get stereo gains from the current listener
 * first.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioListener.h"

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"

namespace engine {

void AudioSource::play() {
    AudioOutput* out = world().audio();
    // A sound asked for while paused is dropped, not queued for later.
    if (!out || world().audioPaused()) return;
    // Ends the previous voice first, so a repeated play restarts the sound instead of layering it.
    out->stop(voice_);
    voice_ = out->play(clip, volume, loop);
}

void AudioSource::stop() {
    if (AudioOutput* out = world().audio()) out->stop(voice_);
    voice_ = {};
}

void AudioSource::playOneShot(const std::string& clipName, Priority priority) {
    AudioOutput* out = world().audio();
    if (!out || world().audioPaused()) return;
    // The returned voice is not kept, so a later stop or setVolume on the source leaves this sound
    // alone.
    out->start({.clip = clipName.empty() ? clip : clipName, .volume = volume, .priority = priority});
}

void AudioSource::playOneShotAt(const std::string& clipName, Priority priority, Reach reach) {
    playSoundAt(world(), clipName.empty() ? clip : clipName, node().position(), priority, reach, volume);
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (AudioOutput* out = world().audio()) out->setVolume(voice_, v);
}

bool AudioSource::isPlaying() const {
    AudioOutput* out = world().audio();
    return out && out->playing(voice_);
}

void playSoundOf(const SceneNode& node, const std::string& clipName, Priority priority) {
    if (!node.world().audio()) return;
    if (auto* source = node.getComponent<AudioSource>()) source->playOneShot(clipName, priority);
}

void playPlacedSoundOf(const SceneNode& node, const std::string& clipName, Priority priority, Reach reach) {
    if (!node.world().audio()) return;
    if (auto* source = node.getComponent<AudioSource>()) source->playOneShotAt(clipName, priority, reach);
}

void playSoundAt(World& world, std::string_view clip, glm::vec3 where, Priority priority, Reach reach,
                 float volume) {
    AudioOutput* out = world.audio();
    if (!out || world.audioPaused()) return;
    const AudioListener* ears = AudioListener::current.get();
    // Another world's listener (tests run several) does not hear this one.
    const StereoGains gains = ears && &ears->world() == &world ? placeGains(ears->ears(), where, reach) : StereoGains{};
    if (gains.left <= 0.0f && gains.right <= 0.0f) return;  // out of earshot: no voice spent on it
    out->start({.clip = clip, .volume = volume, .gains = gains, .priority = priority});
}

}  // namespace engine
