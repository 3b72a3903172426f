// Anchored nodes under a banner's strip, with the real engine's layout system.
#include "platform/ads/OfflineAdService.h"
#include "platform/core/World.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiRect.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <optional>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Lays out a small scene, an anchored panel with a child label next to a node without an anchor,
// and checks where they stand after a frame under various banners, insets and screen sizes.
// build() registers the scene once and loads it anew on each call; the scene callback reads the
// fixture's members at that moment, so a case has to set panelAt_ and panelSize_ before calling
// it. The node pointers belong to the latest load. Heights grow upwards, so a banner at the top
// lowers the panel and one at the bottom raises it.
constexpr float kAuthoredY = 600.0f;

struct SafeAreaTest : EngineTest {
    // Null until the first build(), and set again by every later one, so a pointer or reference
    // taken from an earlier load must not be kept.
    SceneNode* panel = nullptr;
    SceneNode* label = nullptr;  // a child: it moves with its anchored parent
    SceneNode* loose = nullptr;  // no anchor: it stays where it was put

    SafeAreaAnchor::Edge edge_ = SafeAreaAnchor::Edge::Top;
    // The default place is for a 1280x720 screen: centred across, and 120 below the top edge.
    glm::vec2 panelAt_{640.0f, kAuthoredY};
    glm::vec2 panelSize_{200.0f, 60.0f};
    bool panelActive_ = true;
    bool registered_ = false;

    // The arguments go into members because the scene callback takes none of its own and runs only
    // when the scene is loaded.
    void build(SafeAreaAnchor::Edge edge, bool panelActive = true) {
        edge_ = edge;
        panelActive_ = panelActive;
        // Registering happens on the first call only. Later calls reuse the callback, which sees
        // their new settings through this.
        if (!registered_) {
            registered_ = true;
            world().registerScene("Screen", [this](World& w) {
                SceneNode& root = w.createNode("Canvas");
                root.addComponent<Canvas>();
                panel = &w.createNode("Panel", &root);
                panel->setPosition({panelAt_.x, panelAt_.y, 0.0f});
                panel->addComponent<UiRect>(panelSize_);
                panel->addComponent<SafeAreaAnchor>(edge_);
                label = &w.createNode("Label", panel);
                // Given in the same coordinates as the panel's place, not as an offset from it.
                // The tests expect the gap of 60 across and 10 up to survive every move of the
                // panel.
                label->setPosition({panelAt_.x + 60.0f, panelAt_.y + 10.0f, 0.0f});
                loose = &w.createNode("Loose", &root);
                loose->setPosition({640.0f, kAuthoredY, 0.0f});
                // Comes last, so an inactive panel still has its components and its child in
                // place.
                panel->setActive(panelActive_);
            });
        }
        world().loadSceneNow("Screen");
    }
    // Passing nullopt takes the banner away. The service is initialized here, so tests need no
    // setup step before their first call.
    void banner(std::optional<BannerPosition> at) {
        ads().initialize();
        if (at) ads().showBanner(*at, BannerType::Smart);
        else ads().hideBanner();
    }
};

TEST_F(SafeAreaTest, AnAnchorKeepsItsPlaceFromItsEdgeOfWhatTheBannerLeaves) {
    using Edge = SafeAreaAnchor::Edge;
    const float strip = OfflineAdService::kBannerHeight;
    struct Case {
        const char* what;
        Edge edge;
        std::optional<BannerPosition> banner;
        float y;  // where the anchored node stands
    };
    // A node at the banner's own edge moves by the full strip and one at the opposite edge not at
    // all. A middle node moves by half, because taking a strip off one side shifts the centre of
    // the rest by half its height.
    const Case cases[] = {
        {"top edge, no banner", Edge::Top, std::nullopt, kAuthoredY},
        {"top edge, banner at the top", Edge::Top, BannerPosition::Top, kAuthoredY - strip},
        {"top edge, banner at the bottom", Edge::Top, BannerPosition::Bottom, kAuthoredY},
        {"bottom edge, banner at the top", Edge::Bottom, BannerPosition::Top, kAuthoredY},
        {"bottom edge, banner at the bottom", Edge::Bottom, BannerPosition::Bottom, kAuthoredY + strip},
        {"middle, banner at the top", Edge::Middle, BannerPosition::Top, kAuthoredY - strip / 2},
        {"middle, banner at the bottom", Edge::Middle, BannerPosition::Bottom, kAuthoredY + strip / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the scene is loaded, so this covers a screen that opens with the banner
        // already up; the next test covers changes to a loaded scene.
        banner(c.banner);
        build(c.edge);
        frames(1);
        EXPECT_FLOAT_EQ(panel->position().y, c.y);
        EXPECT_FLOAT_EQ(label->position().y, c.y + 10.0f);
        // 640 + 60: a banner moves nothing sideways.
        EXPECT_FLOAT_EQ(label->position().x, 700.0f);
        EXPECT_FLOAT_EQ(loose->position().y, kAuthoredY);
    }
}

TEST_F(SafeAreaTest, TheLayoutFollowsTheBannerAsItComesAndGoes) {
    // Built once and not reloaded below, so each new position has to come from the layout running
    // on the live scene.
    build(SafeAreaAnchor::Edge::Top);
    frames(1);
    EXPECT_FLOAT_EQ(panel->position().y, kAuthoredY);
    banner(BannerPosition::Top);
    frames(1);
    EXPECT_FLOAT_EQ(panel->position().y, kAuthoredY - OfflineAdService::kBannerHeight);
    // The rect has to move along with the node, or touches would still land at the old place.
    EXPECT_TRUE(panel->getComponent<UiRect>()->contains({640.0f, kAuthoredY - OfflineAdService::kBannerHeight}));
    banner(BannerPosition::Bottom);
    frames(1);
    // Exactly the authored height again: the place is worked out from the authored one each time,
    // so shifts do not add up from banner to banner.
    EXPECT_FLOAT_EQ(panel->position().y, kAuthoredY);
    banner(std::nullopt);
    frames(1);
    EXPECT_FLOAT_EQ(panel->position().y, kAuthoredY);
}

TEST_F(SafeAreaTest, AHiddenPanelIsPlacedBeforeItIsFirstShown) {
    banner(BannerPosition::Top);
    build(SafeAreaAnchor::Edge::Middle, false);
    // The panel is inactive during this frame, and the layout has to place it all the same.
    frames(1);
    panel->setActive(true);
    // No frame runs between showing the panel and this check, so a layout that skipped hidden
    // nodes would fail here.
    EXPECT_FLOAT_EQ(panel->position().y, kAuthoredY - OfflineAdService::kBannerHeight / 2);
    // The banner went while it was hidden: shown again, it is back in place.
    panel->setActive(false);
    banner(std::nullopt);
    // The only frame after the banner has gone, again with the panel hidden.
    frames(1);
    panel->setActive(true);
    EXPECT_FLOAT_EQ(panel->position().y, kAuthoredY);
}

// Screens of other shapes: an anchored node keeps its authored distance to
// its edge (or corner) of what the device's insets and the banner leave.
struct ScreenShapeCase {
    const char* what;
    SafeAreaAnchor::Edge edge;
    glm::vec2 screen;
    SafeArea insets;
    std::optional<BannerPosition> banner;
    // In the coordinates of the 1280x720 screen the scene was drawn for.
    glm::vec2 authored;
    glm::vec2 at;  // where it stands, by the distance the authored place keeps
};

TEST_F(SafeAreaTest, AnAnchorKeepsItsDistanceToItsEdgeOnEveryScreenShape) {
    using Edge = SafeAreaAnchor::Edge;
    const float strip = OfflineAdService::kBannerHeight;
    const glm::vec2 wide{1600.0f, 720.0f};
    const glm::vec2 tall{1280.0f, 960.0f};
    // In the order left, top, right, bottom: 100 is lost on the left, 40 on the right and 30 at
    // the bottom.
    const SafeArea notch{100.0f, 0.0f, 40.0f, 30.0f};
    // Each expected place carries the authored distance over to the new screen. Top-left on the
    // tall one: 720 - 650 = 70 from the top, so 960 - 70 = 890. Bottom-right with the notch: 1280
    // - 1200 = 80 from the right, so 1600 - 40 - 80 = 1480, and 100 + 30 = 130 up. Middle with the
    // notch: the safe centre is (830, 375) and the authored offset from (640, 360) is (60, 40),
    // which gives (890, 415).
    const ScreenShapeCase cases[] = {
        // 100 from the left and 70 from the top of 1280x720.
        {"top-left, wide", Edge::TopLeft, wide, {}, std::nullopt, {100, 650}, {100, 650}},
        {"top-left, tall", Edge::TopLeft, tall, {}, std::nullopt, {100, 650}, {100, 890}},
        {"top-left, notch", Edge::TopLeft, wide, notch, std::nullopt, {100, 650}, {200, 650}},
        {"top-left, notch and a top banner", Edge::TopLeft, wide, notch, BannerPosition::Top, {100, 650},
         {200, 650 - strip}},
        // 80 from the right, 100 from the bottom.
        {"bottom-right, wide", Edge::BottomRight, wide, {}, std::nullopt, {1200, 100}, {1520, 100}},
        {"bottom-right, tall", Edge::BottomRight, tall, {}, std::nullopt, {1200, 100}, {1200, 100}},
        {"bottom-right, notch", Edge::BottomRight, wide, notch, std::nullopt, {1200, 100}, {1480, 130}},
        {"bottom-right, notch and a bottom banner", Edge::BottomRight, wide, notch, BannerPosition::Bottom,
         {1200, 100}, {1480, 130 + strip}},
        {"left edge, tall: the middle height", Edge::Left, tall, {}, std::nullopt, {100, 300}, {100, 420}},
        {"right edge, wide", Edge::Right, wide, {}, std::nullopt, {1200, 300}, {1520, 300}},
        {"top, wide: the centre across", Edge::Top, wide, {}, std::nullopt, {700, 650}, {860, 650}},
        {"bottom, notch: centred in what is left", Edge::Bottom, wide, notch, std::nullopt, {640, 50},
         {800 + 30, 80}},
        // Centred: the offset from the safe area's centre.
        {"middle, tall", Edge::Middle, tall, {}, std::nullopt, {700, 400}, {700, 520}},
        {"middle, notch", Edge::Middle, wide, notch, std::nullopt, {700, 400}, {890, 415}},
    };
    for (const ScreenShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        world().setScreenShape({c.screen, c.insets});
        banner(c.banner);
        // Has to be set before build(), which places the panel and its label from it.
        panelAt_ = c.authored;
        build(c.edge);
        frames(1);
        // A small tolerance, since the expected places are worked out by a different route than
        // the layout's own sums.
        EXPECT_NEAR(panel->position().x, c.at.x, 1e-3f);
        EXPECT_NEAR(panel->position().y, c.at.y, 1e-3f);
        // Its child moves with it; the loose node, under no anchor, stays.
        EXPECT_NEAR(label->position().x, c.at.x + 60.0f, 1e-3f);
        // Stays at 640 even on the 1600 wide screen, where the middle is at 800: without an anchor
        // nothing adapts a node to the screen.
        EXPECT_FLOAT_EQ(loose->position().x, 640.0f);
    }
}

TEST_F(SafeAreaTest, AFillingBackdropCoversTheWholeScreenWhateverTheInsets) {
    const struct {
        const char* what;
        glm::vec2 screen;
        SafeArea insets;
    } cases[] = {
        {"authored screen", {1280, 720}, {}},
        {"20:9", {1600, 720}, {}},
        {"4:3", {1280, 960}, {}},
        {"20:9 with a notch on the left", {1600, 720}, {100, 0, 40, 30}},
    };
    // A backdrop that exactly covers the authored screen: centred on it and of the same size.
    panelAt_ = {640.0f, 360.0f};
    panelSize_ = {1280.0f, 720.0f};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world().setScreenShape({c.screen, c.insets});
        build(SafeAreaAnchor::Edge::Fill);
        frames(1);
        // Fetched anew for each case, because build() has just replaced the panel.
        const UiRect& rect = *panel->getComponent<UiRect>();
        // The four corners of the full screen, insets included. They lie right on the border when
        // the rect is no larger than the screen, so contains() has to accept border points.
        for (glm::vec2 corner : {glm::vec2(0.0f), c.screen, glm::vec2(c.screen.x, 0.0f), glm::vec2(0.0f, c.screen.y)})
            EXPECT_TRUE(rect.contains(corner)) << corner.x << "," << corner.y;
        // ...and its centre is the safe area's, where its children (the panel's buttons) stay centred.
        const SafeArea& in = c.insets;
        // With the notch the centre is at (100 + 1600 - 40) / 2 = 830 and (30 + 720) / 2 = 375.
        // From there it is 830 to the left border but only 770 to the right, so a rect centred on
        // that point has to be at least 1660 wide, more than the screen itself, to reach every
        // corner.
        EXPECT_NEAR(panel->position().x, (in.left + c.screen.x - in.right) * 0.5f, 1e-3f);
        EXPECT_NEAR(panel->position().y, (in.bottom + c.screen.y - in.top) * 0.5f, 1e-3f);
    }
}

}  // namespace
