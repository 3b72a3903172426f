/*
 * Plays a clip as a running clock: play latches the clip and wrap mode, and update advances time
 * until the end.
 */
#include "platform/animation/ClipPlayer.h"

#include "platform/core/World.h"

#include <cmath>

namespace engine {

void ClipPlayer::play() {
    if (!clip) return;
    current_ = clip;
    currentWrap_ = wrapMode;
    time_ = 0.0f;
    playing_ = true;
    ++timesStarted_;
}

void ClipPlayer::update() {
    if (!playing_ || !current_) return;
    time_ += static_cast<float>(world().deltaTime());
    const float length = current_->length;
    if (time_ < length) return;
    if (currentWrap_ == WrapMode::Loop && length > 0.0f) {
        // Keeps the overshoot: 1.05 s into a 1 s clip continues at 0.05.
        time_ = std::fmod(time_, length);
    } else {
        time_ = length;
        playing_ = false;
    }
}

}  // namespace engine
