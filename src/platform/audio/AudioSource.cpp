#include "platform/audio/AudioSource.h"

namespace engine {

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
    if (oneShot.empty()) return;
    played_.push_back({oneShot, volumeScale});
}

}  // namespace engine
