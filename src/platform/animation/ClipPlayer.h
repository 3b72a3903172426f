#pragma once
// ClipPlayer: the legacy clip player of a node. It holds one clip, plays it
// from the start on play() and advances it with scaled frame time in update.
// Once: the clip stops at its end and holds the last pose. Loop: it starts
// over. Changing the clip stops nothing until the next play().
// Headless runs have no skeletons: the clip is a name and a length, which is
// what game code and tests can observe.

#include "platform/core/Component.h"

#include <memory>
#include <string>

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
};

enum class WrapMode { Once, Loop };

class ClipPlayer : public Copyable<ClipPlayer> {
public:
    std::shared_ptr<const AnimationClip> clip;
    WrapMode wrapMode = WrapMode::Once;

    // From the start of `clip`, with the current wrap mode. No clip: nothing plays.
    void play();
    void stop() { playing_ = false; }

    bool isPlaying() const { return playing_; }
    // The clip playing (or last played) and seconds into it.
    const AnimationClip* current() const { return current_.get(); }
    float time() const { return time_; }
    int timesStarted() const { return timesStarted_; }

    void update() override;

private:
    std::shared_ptr<const AnimationClip> current_;
    WrapMode currentWrap_ = WrapMode::Once;
    float time_ = 0.0f;
    bool playing_ = false;
    int timesStarted_ = 0;
};

}  // namespace engine
