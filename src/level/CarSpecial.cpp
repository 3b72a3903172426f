/*
 * Latches unlocked and enables the door collider on "Action"; nothing here undoes either.
 */
#include "level/CarSpecial.h"

void CarSpecial::awake() {
    onMessage("Action", [this] {
        unlocked = true;
        door->setEnabled(true);
    });
}
