#pragma once
// SoundManager: three clips played as one-shots at full volume on the audio
// source of its own node (found at start). Reached only through event
// bindings in the scene (an item's pickup or use event, a control's click).

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SoundManager : public engine::Copyable<SoundManager> {
public:
    engine::AudioClip pickupSound;
    engine::AudioClip inventoryOpenSound;
    engine::AudioClip clickSound;
    engine::Ref<engine::AudioSource> source{"source"};

    void start() override;
    void Pickup() { source->playOneShot(pickupSound, 1.0f); }
    void InventoryOpen() { source->playOneShot(inventoryOpenSound, 1.0f); }
    void Click() { source->playOneShot(clickSound, 1.0f); }
};
