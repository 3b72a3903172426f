#pragma once
// LoadingScene: between the menus and a level. Restores normal time, shows
// the busy indicator and loads the level scene at once.

#include "platform/core/Component.h"
#include "platform/runtime/ComponentLinks.h"

class LoadingScene : public engine::Component {
public:
    // The loading screen's file adds it; it links nothing.
    static const engine::Linkable<LoadingScene> links;

    void start() override;
};
