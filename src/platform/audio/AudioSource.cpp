#include "platform/audio/AudioSource.h"

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"

namespace engine {

void AudioSource::play() {
    AudioOutput* out = world().audio();
    if (!out || world().audioPaused()) return;
    out->stop(voice_);
    voice_ = out->play(clip, volume, loop);
}

void AudioSource::stop() {
    if (AudioOutput* out = world().audio()) out->stop(voice_);
    voice_ = {};
}

void AudioSource::playOneShot(const std::string& clipName) {
    AudioOutput* out = world().audio();
    if (!out || world().audioPaused()) return;
    out->play(clipName.empty() ? clip : clipName, volume, false);
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (AudioOutput* out = world().audio()) out->setVolume(voice_, v);
}

bool AudioSource::isPlaying() const {
    AudioOutput* out = world().audio();
    return out && out->playing(voice_);
}

void playSoundOf(const SceneNode& node, const std::string& clipName) {
    if (!node.world().audio()) return;
    if (auto* source = node.getComponent<AudioSource>()) source->playOneShot(clipName);
}

}  // namespace engine
