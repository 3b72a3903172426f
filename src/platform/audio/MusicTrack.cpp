/*
 * Turns enable, disable and destroy calls into requests on the world's audio output, with a flag
 * in each component remembering what is still to be undone.
 */
#include "platform/audio/MusicTrack.h"

#include "platform/audio/AudioOutput.h"
#include "platform/core/World.h"

namespace engine {

void MusicTrack::onEnable() {
    // A repeated enable asks only once, so one releaseMusic answers one playMusic.
    if (AudioOutput* out = world().audio(); out && !holding_) {
        out->playMusic(clip);
        holding_ = true;
    }
}

void MusicTrack::onDisable() {
    if (AudioOutput* out = world().audio(); out && holding_) out->releaseMusic(clip);
    holding_ = false;
}

void MusicSwitch::onEnable() {
    // On the first enable muted_ is still false, so no unmute is sent.
    if (AudioOutput* out = world().audio(); out && muted_) out->muteMusic(false);
    muted_ = false;
}

void MusicSwitch::onDisable() {
    if (AudioOutput* out = world().audio()) out->muteMusic(true);
    muted_ = true;
}

// Gone with its scene, not switched off: the next scene starts with music.
void MusicSwitch::onDestroy() {
    // Sends the unmute only if onDisable was the last call before this.
    if (AudioOutput* out = world().audio(); out && muted_) out->muteMusic(false);
    muted_ = false;
}

}  // namespace engine
