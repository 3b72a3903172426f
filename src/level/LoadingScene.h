#pragma once
// LoadingScene: between the menus and a level. Restores normal time, shows
// the busy indicator and loads the level scene at once.

#include "platform/core/Component.h"

class LoadingScene : public engine::Component {
public:
    void start() override;
};
