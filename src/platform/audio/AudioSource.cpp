#include "platform/audio/AudioSource.h"

#include "platform/core/World.h"

namespace engine {

void AudioSource::play() {
    if (clip.empty() || world().audioPaused()) return;
    playing_ = true;
    started_.push_back(clip);
}

void AudioSource::playOneShot(const AudioClip& oneShot) {
    if (oneShot.empty() || world().audioPaused()) return;
    started_.push_back(oneShot);
}

void AudioSource::onEnable() {
    if (playOnEnable) play();
}

}  // namespace engine
