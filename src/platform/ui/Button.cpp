/*
 * Runs a button's click: the sound first, then the actions inside the world's guard.
 */
#include "platform/ui/Button.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace engine {

void Button::click() {
    if (!canBeClicked()) return;
    playSoundOf(node());
    world().guard(this, "click", [this] { onClick.invoke(); });
}

}  // namespace engine
