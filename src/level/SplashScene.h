#pragma once
// SplashScene: the start-up screen. Shows the busy indicator and opens the
// main menu 3 s (scaled) after it starts.

#include "platform/core/Component.h"
#include "platform/runtime/ComponentLinks.h"

class SplashScene : public engine::Component {
public:
    static constexpr double kSplashSeconds = 3.0;

    // The splash screen's file adds it; it links nothing.
    static const engine::Linkable<SplashScene> links;

    void start() override;
    engine::TimedSequence lateStart();
};
