#pragma once
// KeyPressPaused: keyboard keys that set the time scale (0, 0.05, 0.3, 1).
// Only the first matching key of that order counts in a frame.
//
// The keys act only while the level is in play: behind the pause or
// settings panel, or after either end of the level, the level controller
// owns the time scale, and a key must not run the level behind its panel.

#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"

class KeyPressPaused : public engine::Component {
public:
    engine::KeyCode motionSlow0 = engine::KeyCode::Alpha7;
    engine::KeyCode motionSlow1 = engine::KeyCode::Alpha8;
    engine::KeyCode motionMedium = engine::KeyCode::Alpha9;
    engine::KeyCode motionFast = engine::KeyCode::Alpha0;

    void update() override;
};
