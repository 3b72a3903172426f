#pragma once
// LevelSelection: the level picker. For now only its busy-indicator helper,
// which the splash and loading screens share.

#include "platform/core/Component.h"

namespace engine {
class Device;
}

class LevelSelection : public engine::Component {
public:
    // Starts the platform's activity indicator in its large style.
    static void startDialog(engine::Device& device);
    // Stops it: the scene it covered the wait for is up.
    static void stopDialog(engine::Device& device);
};
