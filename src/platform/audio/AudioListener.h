#pragma once
// AudioListener: the ears of the scene, on the player's camera. Sounds placed
// in the world (playSoundAt) are panned and faded from the node's position
// and view; the listener enabled last is the one heard from. With none,
// placed sounds play centred at full volume.

#include "platform/audio/Placement.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class AudioListener : public Copyable<AudioListener> {
public:
    static inline Ref<AudioListener> current{"AudioListener.current"};

    Listener ears() const;

    void onEnable() override { current = this; }
    void onDisable() override {
        if (current == this) current = nullptr;
    }
};

}  // namespace engine
