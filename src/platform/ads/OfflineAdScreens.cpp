/*
 * Shows the ad service's state as UI cards and passes the player's closing of a video back to it.
 * build() makes the nodes once, hidden, and wires the close buttons; update() then polls the
 * service to show the banner, raise cards and run the countdown. Clicks arrive through press() and
 * release() or back(), and both the countdown and the video's close button finish in endVideo().
 * The service keeps no end for an interstitial, so its card closes here alone.
 */
#include "platform/ads/OfflineAdScreens.h"

#include "platform/ads/OfflineAdService.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiRect.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

namespace {

constexpr float kBannerHeight = OfflineAdService::kBannerHeight;
constexpr glm::vec2 kCloseSize{140.0f, 60.0f};
constexpr glm::vec4 kBannerColour{0.95f, 0.75f, 0.1f, 1.0f};
constexpr glm::vec4 kInterstitialColour{0.1f, 0.35f, 0.3f, 1.0f};
constexpr glm::vec4 kVideoColour{0.25f, 0.1f, 0.35f, 1.0f};
constexpr glm::vec4 kCloseColour{0.75f, 0.2f, 0.2f, 1.0f};
constexpr glm::vec4 kInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kDarkInk{0.1f, 0.1f, 0.1f, 1.0f};

// The centre is in canvas coordinates, not an offset from the parent: closeButton() gives a button
// and its caption the same one.
SceneNode& rect(World& world, SceneNode& parent, std::string name, glm::vec2 centre, glm::vec2 size) {
    SceneNode& n = world.createNode(std::move(name), &parent);
    n.setPosition({centre.x, centre.y, 0.0f});
    n.addComponent<UiRect>(size).raycastTarget = false;  // presses come through press()/release()
    return n;
}

Text& caption(World& world, SceneNode& parent, std::string name, std::string text, glm::vec2 centre, glm::vec2 size, int fontSize,
              glm::vec4 ink) {
    auto& t = rect(world, parent, std::move(name), centre, size).addComponent<Text>(std::move(text));
    t.fontSize = fontSize;
    t.color = ink;
    return t;
}

Button& closeButton(World& world, SceneNode& card, glm::vec2 screen) {
    // Leaves a margin of 20 to the top and right edges, with y growing upwards. On a 1920 by 1080
    // screen the centre is 1830, 1030.
    const glm::vec2 at{screen.x - kCloseSize.x * 0.5f - 20.0f, screen.y - kCloseSize.y * 0.5f - 20.0f};
    SceneNode& n = rect(world, card, "Close", at, kCloseSize);
    n.addComponent<Image>(kCloseColour);
    caption(world, n, "Caption", "Close", at, kCloseSize, 28, kInk);
    return n.addComponent<Button>();
}

// A card covers the whole screen of any shape; its close button keeps to the top-right corner.
void keepToScreen(SceneNode& card, Button& close) {
    card.addComponent<SafeAreaAnchor>(SafeAreaAnchor::Edge::Fill).clears = SafeAreaAnchor::Clears::Insets;
    close.node().addComponent<SafeAreaAnchor>(SafeAreaAnchor::Edge::TopRight).clears = SafeAreaAnchor::Clears::Insets;
}

}  // namespace

OfflineAdScreens& OfflineAdScreens::build(World& world, OfflineAdService& ads, glm::vec2 screen) {
    World::BuildScope scope(world);
    SceneNode& root = world.createNode("AdScreens");
    root.addComponent<Canvas>().sortOrder = kSortOrder;
    root.addComponent<SafeAreaAnchor>(SafeAreaAnchor::Edge::Middle).clears = SafeAreaAnchor::Clears::Nothing;
    world.keepAcrossLoads(root);
    auto& screens = root.addComponent<OfflineAdScreens>();
    screens.ads_ = &ads;
    const glm::vec2 centre = screen * 0.5f;

    // Only a starting place: update() moves and resizes the strip while the banner shows.
    SceneNode& banner = rect(world, root, "Banner", {centre.x, screen.y - kBannerHeight * 0.5f},
                             {screen.x, kBannerHeight});
    banner.addComponent<Image>(kBannerColour);
    caption(world, banner, "Title", "Strike Force: play offline, anywhere", banner.position(), {screen.x, kBannerHeight},
            30, kDarkInk);
    banner.setActive(false);

    SceneNode& inter = rect(world, root, "Interstitial", centre, screen);
    inter.addComponent<Image>(kInterstitialColour);
    caption(world, inter, "Title", "More missions every week", centre + glm::vec2(0.0f, 60.0f), {900.0f, 100.0f}, 56, kInk);
    caption(world, inter, "Note", "House ad", centre - glm::vec2(0.0f, 60.0f), {600.0f, 60.0f}, 30, kInk);
    Button& interClose = closeButton(world, inter, screen);
    keepToScreen(inter, interClose);
    inter.setActive(false);

    SceneNode& video = rect(world, root, "Video", centre, screen);
    video.addComponent<Image>(kVideoColour);
    caption(world, video, "Title", "Rewarded video", centre + glm::vec2(0.0f, 120.0f), {900.0f, 100.0f}, 56, kInk);
    Text& count = caption(world, video, "Countdown", "5", centre, {300.0f, 160.0f}, 120, kInk);
    caption(world, video, "Note", "Watch to the end for the reward", centre - glm::vec2(0.0f, 140.0f), {900.0f, 60.0f}, 30,
            kInk);
    Button& videoClose = closeButton(world, video, screen);
    keepToScreen(video, videoClose);
    video.setActive(false);

    screens.banner_ = banner;
    screens.interstitial_ = inter;
    screens.video_ = video;
    screens.countdown_ = count;
    screens.interstitialClose_ = interClose;
    screens.videoClose_ = videoClose;
    // The click handlers hold Refs and test them when they run, which a captured plain reference
    // would not allow.
    Ref<SceneNode> interCard = inter;
    interClose.onClick.add([interCard] {
        if (interCard) interCard->setActive(false);
    });
    Ref<OfflineAdScreens> self = screens;
    videoClose.onClick.add([self] {
        if (self) self->endVideo(false);
    });
    // Starts from the service's present count, so interstitials counted before the build raise no
    // card.
    screens.interstitialsSeen_ = ads.interstitialsShown();
    return screens;
}

bool OfflineAdScreens::cardShown() const {
    return interstitial_->activeInHierarchy() || video_->activeInHierarchy();
}

// Expects a card to be up. With neither active it would pick the interstitial's button, so press()
// and release() ask cardShown() first.
Button* OfflineAdScreens::closeButtonAt(glm::vec2 at) const {
    // The video card lies over the interstitial one.
    SceneNode* card = video_->activeInHierarchy() ? video_.get() : interstitial_.get();
    Button* close = card == video_.get() ? videoClose_.get() : interstitialClose_.get();
    return close->node().getComponent<UiRect>()->contains(at) ? close : nullptr;
}

bool OfflineAdScreens::press(glm::vec2 at) {
    // Remembered even when the press misses the close button, so the card takes the matching
    // release too.
    pressOnCard_ = cardShown();
    pressed_ = pressOnCard_ ? closeButtonAt(at) : nullptr;
    return pressOnCard_;
}

bool OfflineAdScreens::release(glm::vec2 at) {
    // A release whose press began off the cards is left to the caller, even if a card has come up
    // in between.
    if (!pressOnCard_) return false;
    pressOnCard_ = false;
    // Asked again because the card may have gone since the press, for example when the countdown
    // ran out.
    Button* over = cardShown() ? closeButtonAt(at) : nullptr;
    Button* began = pressed_.get();
    pressed_ = nullptr;
    // Both ends must hit the same button. If the video ends mid-press and uncovers the
    // interstitial, releasing over that card's close button clicks nothing.
    if (began && over == began) began->click();
    return true;
}

// Closes one card per call: with both up, the first call ends the video and the next closes the
// interstitial.
bool OfflineAdScreens::back() {
    if (video_->activeInHierarchy()) {
        videoClose_->click();
        return true;
    }
    if (interstitial_->activeInHierarchy()) {
        interstitialClose_->click();
        return true;
    }
    return false;
}

void OfflineAdScreens::endVideo(bool completed) {
    video_->setActive(false);
    // The service queues the game's own callback for a later deliverPending(), while onVideoEnded
    // runs at once. A false answer means no video was playing, so nothing is reported.
    const bool ended = completed ? ads_->finishVideo() : ads_->closeVideo();
    if (ended && onVideoEnded) onVideoEnded(completed);
}

void OfflineAdScreens::update() {
    banner_->setActive(ads_->bannerShown());
    if (ads_->bannerShown()) {
        // Across what the device leaves, at its top or bottom edge, on a screen of any shape.
        const ScreenShape& shape = world().screenShape();
        const SafeArea& in = shape.insets;
        // With a width of 2400 and insets of 100 left and 50 right, the strip is 2250 wide and
        // centred at 1225.
        const float width = shape.size.x - in.left - in.right;
        const float half = banner_->getComponent<UiRect>()->size.y * 0.5f;
        glm::vec3 p{(in.left + shape.size.x - in.right) * 0.5f, 0.0f, 0.0f};
        // The position is the strip's centre, hence the half height: at 1080 high with a top inset
        // of 30, a strip of 90 sits at 1005.
        p.y = ads_->bannerPosition() == BannerPosition::Top ? shape.size.y - in.top - half : in.bottom + half;
        banner_->setPosition(p);
        banner_->getComponent<UiRect>()->size.x = width;
        // The title gets the same centre and width, so its text stays in the middle of the strip.
        for (auto* child : banner_->children()) {
            child->setPosition(p);
            if (auto* r = child->getComponent<UiRect>()) r->size.x = width;
        }
    }

    // Several interstitials between two updates raise one card: a count going from 2 to 4 opens it
    // once and marks both as seen.
    if (ads_->interstitialsShown() > interstitialsSeen_) {
        interstitialsSeen_ = ads_->interstitialsShown();
        interstitial_->setActive(true);
    }

    // With autoFinish on, deliverPending() ends the video inside the service, so the card closes
    // here without onVideoEnded.
    if (!ads_->videoPlaying()) {
        video_->setActive(false);  // ended by the service's own calls
        return;
    }
    // A card still hidden means a new video, so the countdown is refilled only on the frame it
    // comes up.
    if (!video_->activeSelf()) {
        video_->setActive(true);
        videoLeft_ = kVideoSeconds;
    }
    // Unscaled time keeps the countdown running at real speed when game time is slowed or stopped.
    videoLeft_ -= world().time().unscaledDeltaTime;
    if (videoLeft_ <= 0.0) {
        endVideo(true);
        return;
    }
    // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1; zero is not shown because the
    // branch above has returned.
    countdown_->text = fmt::format("{}", static_cast<int>(std::ceil(videoLeft_)));
}

}  // namespace engine
