#pragma once
// SoundManager: three clips played as one-shots at full volume on the audio
// source of its own node (found at start). Reached only through event
// bindings in the scene (an item's pickup or use event, a control's click).

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SoundManager : public engine::Copyable<SoundManager> {
public:
    std::string pickupSound;
    std::string inventoryOpenSound;
    std::string clickSound;
    engine::Ref<engine::AudioSource> source{"source"};

    void start() override;
    // An unset clip plays nothing (the source's own clip is not a fallback).
    void play(const std::string& clip) {
        if (!clip.empty()) source->playOneShot(clip);
    }
    void Pickup() { play(pickupSound); }
    void InventoryOpen() { play(inventoryOpenSound); }
    void Click() { play(clickSound); }
};
