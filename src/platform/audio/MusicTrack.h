#pragma once
// MusicTrack: a music loop asked for while its node is active (the menu's,
// a level's). Where two are active, the one enabled last sounds; the same
// track asked for by the next scene plays on without starting over.
//
// MusicSwitch: the settings' music on/off. Hidden (SoundOff), the music is
// silenced; shown again or gone with its scene, it is heard again.

#include "platform/core/Component.h"

#include <string>

namespace engine {

class MusicTrack : public Copyable<MusicTrack> {
public:
    MusicTrack() = default;
    explicit MusicTrack(std::string track) : clip(std::move(track)) {}
    MusicTrack(const MusicTrack& other) : Copyable(other), clip(other.clip) {}

    std::string clip;

    void onEnable() override;
    void onDisable() override;

private:
    bool holding_ = false;
};

class MusicSwitch : public Copyable<MusicSwitch> {
public:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool muted_ = false;
};

}  // namespace engine
