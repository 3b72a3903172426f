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

constexpr float kAuthoredY = 600.0f;

struct SafeAreaTest : EngineTest {
    SceneNode* panel = nullptr;
    SceneNode* label = nullptr;  // a child: it moves with its anchored parent
    SceneNode* loose = nullptr;  // no anchor: it stays where it was put

    SafeAreaAnchor::Edge edge_ = SafeAreaAnchor::Edge::Top;
    bool panelActive_ = true;
    bool registered_ = false;

    void build(SafeAreaAnchor::Edge edge, bool panelActive = true) {
        edge_ = edge;
        panelActive_ = panelActive;
        if (!registered_) {
            registered_ = true;
            world().registerScene("Screen", [this](World& w) {
                SceneNode& root = w.createNode("Canvas");
                root.addComponent<Canvas>();
                panel = &w.createNode("Panel", &root);
                panel->setPosition({640.0f, kAuthoredY, 0.0f});
                panel->addComponent<UiRect>(glm::vec2(200.0f, 60.0f));
                panel->addComponent<SafeAreaAnchor>(edge_);
                label = &w.createNode("Label", panel);
                label->setPosition({700.0f, kAuthoredY + 10.0f, 0.0f});
                loose = &w.createNode("Loose", &root);
                loose->setPosition({640.0f, kAuthoredY, 0.0f});
                panel->setActive(panelActive_);
            });
        }
        world().loadSceneNow("Screen");
    }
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
        banner(c.banner);
        build(c.edge);
        frames(1);
        EXPECT_FLOAT_EQ(panel->position().y, c.y);
        EXPECT_FLOAT_EQ(label->position().y, c.y + 10.0f);
        EXPECT_FLOAT_EQ(label->position().x, 700.0f);
        EXPECT_FLOAT_EQ(loose->position().y, kAuthoredY);
    }
}

TEST_F(SafeAreaTest, TheLayoutFollowsTheBannerAsItComesAndGoes) {
    build(SafeAreaAnchor::Edge::Top);
    frames(1);
    EXPECT_FLOAT_EQ(panel->position().y, kAuthoredY);
    banner(BannerPosition::Top);
    frames(1);
    EXPECT_FLOAT_EQ(panel->position().y, kAuthoredY - OfflineAdService::kBannerHeight);
    EXPECT_TRUE(panel->getComponent<UiRect>()->contains({640.0f, kAuthoredY - OfflineAdService::kBannerHeight}));
    banner(BannerPosition::Bottom);
    frames(1);
    EXPECT_FLOAT_EQ(panel->position().y, kAuthoredY);
    banner(std::nullopt);
    frames(1);
    EXPECT_FLOAT_EQ(panel->position().y, kAuthoredY);
}

TEST_F(SafeAreaTest, AHiddenPanelIsPlacedBeforeItIsFirstShown) {
    banner(BannerPosition::Top);
    build(SafeAreaAnchor::Edge::Middle, false);
    frames(1);
    panel->setActive(true);
    EXPECT_FLOAT_EQ(panel->position().y, kAuthoredY - OfflineAdService::kBannerHeight / 2);
    // The banner went while it was hidden: shown again, it is back in place.
    panel->setActive(false);
    banner(std::nullopt);
    frames(1);
    panel->setActive(true);
    EXPECT_FLOAT_EQ(panel->position().y, kAuthoredY);
}

}  // namespace
