#pragma once
// OfflineAdScreens: the offline service's house ads on screen, as UI nodes on
// a canvas of their own over every scene. The runner builds them headless too
// (undrawn), so the person's mouse and keys meet them the same way there.
//
//   banner        a strip at the top (or bottom) while the service shows one
//   interstitial  a full-screen card from each one shown until its close button
//   video         a full-screen card with a countdown of kVideoSeconds of real
//                 time and a close button: closing early ends the video as not
//                 completed, waiting it out as completed
//
// The cards take presses only through press()/release() (and back()), called
// for the person's mouse and keys: the UI system passes through them, so a scripted touch of a
// game node reaches it under a card, as on the headless runner.
// Lifecycle: build() once after the engine starts; the canvas is kept across
// scene loads; update() follows the service every frame.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <functional>

namespace engine {

class OfflineAdService;

class OfflineAdScreens : public Component {
public:
    static constexpr double kVideoSeconds = 5.0;  // real seconds a rewarded video plays
    static constexpr int kSortOrder = 1000;       // over every scene's canvases

    // Builds the canvas and its cards at reference-screen size `screen`.
    static OfflineAdScreens& build(World& world, OfflineAdService& ads, glm::vec2 screen);

    // Called with completed when a video ends on screen (countdown or close button).
    std::function<void(bool completed)> onVideoEnded;

    // The window's mouse at reference pixels; true when a card took it.
    bool press(glm::vec2 at);
    bool release(glm::vec2 at);

    bool cardShown() const;
    // The phone's back button (Escape on the desktop): closes the card on top
    // as its close button would (a video so closed is not watched to its end).
    // False when no card is shown.
    bool back();
    double videoSecondsLeft() const { return videoLeft_; }

    void update() override;

private:
    void endVideo(bool completed);
    Button* closeButtonAt(glm::vec2 at) const;

    OfflineAdService* ads_ = nullptr;
    Ref<SceneNode> banner_;
    Ref<SceneNode> interstitial_;
    Ref<SceneNode> video_;
    Ref<Text> countdown_;
    Ref<Button> interstitialClose_;
    Ref<Button> videoClose_;
    Ref<Button> pressed_;  // the close button a card press began on
    bool pressOnCard_ = false;
    std::size_t interstitialsSeen_ = 0;
    double videoLeft_ = 0.0;
};

}  // namespace engine
