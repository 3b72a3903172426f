#pragma once
// InputManager: the key bindings and the shared touch values of a scene
// (fields in KitInputSettings, where the kit reads them). When it is created
// (awake, before any start) it copies _useMobileInput into the static
// useMobileInput, so the last one created decides.

#include "platform/kits/KitInput.h"

class InputManager : public engine::Copyable<InputManager, engine::KitInputSettings> {
public:
    void awake() override { useMobileInput = _useMobileInput; }
};
