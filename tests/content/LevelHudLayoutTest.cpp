// The level HUD as laid out on the reference screen: under the ad banner the
// menu leaves up, and after a kill, when a reward square shows.
#include "content/UiBuilder.h"
#include "controls/LayoutControls.h"
#include "platform/ads/OfflineAdService.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Box {
    glm::vec2 min, max;
};

Box boxOf(const UiRect& r) {
    const glm::vec2 half = r.worldSize() * 0.5f;
    return {r.centre() - half, r.centre() + half};
}

bool overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool under(const SceneNode& node, const SceneNode& ancestor) {
    for (const SceneNode* n = &node; n; n = n->parent())
        if (n == &ancestor) return true;
    return false;
}

class LevelHudLayoutTest : public testing_support::EngineTest {
protected:
    void startLevel(bool banner) {
        if (banner) {
            ads().initialize();
            ads().showBanner(BannerPosition::Top, BannerType::Smart);
        }
        startScene("GamePlay");
        frames(2);
    }
    SceneNode& node(const std::string& path) {
        SceneNode* n = world().findByPath(path);
        if (!n) ADD_FAILURE() << path;
        return *n;
    }
    // Every rectangle under `root`, hidden ones included.
    std::vector<UiRect*> rectsUnder(SceneNode& root) {
        std::vector<UiRect*> out;
        for (UiRect* r : world().findComponents<UiRect>(Find::IncludeInactive))
            if (under(r->node(), root)) out.push_back(r);
        return out;
    }
    // Shows what a level shows only at times: the reward squares, the countdown.
    void showEverything() {
        for (SceneNode* r : node("HUD/GamePlayPanel/RewardObjects").children()) r->setActive(true);
        node("HUD/GamePlayPanel/MissionTimer").setActive(true);
    }
};

TEST_F(LevelHudLayoutTest, UnderTheBannerTheHudAndItsPanelsStayBelowItsStrip) {
    startLevel(true);
    showEverything();
    const float stripBottom = content::kScreenSize.y - OfflineAdService::kBannerHeight;
    auto expectClear = [&](SceneNode& root, const SceneNode* background) {
        SceneNode& edges = node("HUD/GamePlayPanel/Feedback/LowHealth");
        SceneNode& scope = node("HUD/GamePlayPanel/Feedback/Scope");
        for (UiRect* r : rectsUnder(root)) {
            if (&r->node() == background) continue;  // a full-screen cover reaches under the strip
            if (under(r->node(), edges) || under(r->node(), scope)) continue;  // so do the red edges and the scope
            const Box b = boxOf(*r);
            EXPECT_LE(b.max.y, stripBottom) << r->node().name() << " of " << root.name();
            EXPECT_GE(b.min.y, 0.0f) << r->node().name() << " of " << root.name();
        }
    };
    expectClear(node("HUD/GamePlayPanel"), nullptr);
    for (const char* panel : {"PausePanel", "SettingsPanel", "CustomizationPanel", "GameOverPanel",
                              "LevelCompletePanel", "AdsNotAvailablePanel"}) {
        SceneNode& p = node(std::string("HUD/") + panel);
        p.setActive(true);
        for (SceneNode* child : p.children()) child->setActive(true);  // both end titles
        const glm::vec2 size = p.getComponent<UiRect>()->size;
        const bool cover = size.x >= content::kScreenSize.x && size.y >= content::kScreenSize.y;
        expectClear(p, cover ? &p : nullptr);
    }
}

TEST_F(LevelHudLayoutTest, TheRewardSquaresCoverNoControl) {
    for (bool banner : {false, true}) {
        SCOPED_TRACE(banner ? "under the banner" : "no banner");
        startLevel(banner);
        showEverything();
        SceneNode& play = node("HUD/GamePlayPanel");
        SceneNode& rewards = node("HUD/GamePlayPanel/RewardObjects");
        ASSERT_EQ(rewards.children().size(), 3u);
        for (SceneNode* square : rewards.children()) {
            const UiRect& mine = *square->getComponent<UiRect>();
            EXPECT_FALSE(mine.raycastTarget) << square->name() << " takes presses meant for what is under it";
            for (UiRect* other : rectsUnder(play)) {
                if (under(other->node(), rewards) || !other->raycastTarget) continue;
                EXPECT_FALSE(overlap(boxOf(mine), boxOf(*other))) << square->name() << " covers " << other->node().name();
            }
        }
    }
}

// The phone shapes the HUD is laid out for, with and without a notch.
struct Shape {
    const char* what;
    glm::vec2 screen;  // reference pixels: 2400x1080, 2340x1080, 1024x768 windows
    SafeArea insets;
    bool banner;  // the one the menu leaves up
};
const Shape kShapes[] = {
    {"16:9", {1280, 720}, {}, false},
    {"16:9 under the banner", {1280, 720}, {}, true},
    {"20:9 under the banner", {1600, 720}, {}, true},
    {"19.5:9 under the banner", {1560, 720}, {}, true},
    {"4:3", {1280, 960}, {}, false},
    {"4:3 under the banner", {1280, 960}, {}, true},
    {"20:9 with a notch, under the banner", {1600, 720}, {88, 0, 44, 0}, true},
    {"19.5:9 with a notch and a home bar", {1560, 720}, {88, 0, 44, 28}, false},
    {"4:3 with every inset, under the banner", {1280, 960}, {40, 30, 40, 28}, true},
};

TEST_F(LevelHudLayoutTest, OnEveryScreenShapeTheControlsStayInTheSafeAreaAndApart) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.what);
        world().setScreenShape({shape.screen, shape.insets});
        ads().hideBanner();
        startLevel(shape.banner);
        showEverything();
        SceneNode& play = node("HUD/GamePlayPanel");
        SceneNode& feedback = node("HUD/GamePlayPanel/Feedback");
        SafeArea in = shape.insets;
        if (shape.banner) in.top += OfflineAdService::kBannerHeight;
        std::vector<UiRect*> shown;
        for (UiRect* r : rectsUnder(play)) {
            if (r->node().activeInHierarchy() && !under(r->node(), feedback)) shown.push_back(r);
        }
        ASSERT_GT(shown.size(), 20u);
        for (UiRect* r : shown) {
            const Box b = boxOf(*r);
            EXPECT_GE(b.min.x, in.left) << r->node().name();
            EXPECT_GE(b.min.y, in.bottom) << r->node().name();
            EXPECT_LE(b.max.x, shape.screen.x - in.right) << r->node().name();
            EXPECT_LE(b.max.y, shape.screen.y - in.top) << r->node().name();
        }
        // What a thumb presses: no two overlap (a button's caption or icon is part of it).
        for (UiRect* a : shown) {
            for (UiRect* b : shown) {
                if (a >= b || !a->raycastTarget || !b->raycastTarget) continue;
                if (under(a->node(), b->node()) || under(b->node(), a->node())) continue;
                EXPECT_FALSE(overlap(boxOf(*a), boxOf(*b))) << a->node().name() << " and " << b->node().name();
            }
        }
        // The crosshair stays on the 3D view's centre, whatever the insets.
        EXPECT_NEAR(node("HUD/GamePlayPanel/Crosshair").position().x, shape.screen.x * 0.5f, 0.01f);
        EXPECT_NEAR(node("HUD/GamePlayPanel/Crosshair").position().y, shape.screen.y * 0.5f, 0.01f);
        // The thumbs' controls keep to their side of the screen.
        const float middle = (in.left + shape.screen.x - in.right) * 0.5f;
        EXPECT_LT(node("HUD/GamePlayPanel/Controls/Movement").position().x, middle);
        EXPECT_GT(node("HUD/GamePlayPanel/Controls/Fire").position().x, middle);
        EXPECT_NEAR(shape.screen.x - in.right - node("HUD/GamePlayPanel/Controls/Fire").position().x, 1280.0f - 1150.0f,
                    0.01f);
    }
}

// A layout stored on a 1280x720 screen (every layout before screens had shapes)
// comes back where it was on 16:9, and by the same distance to its control's
// edges on the other shapes.
TEST_F(LevelHudLayoutTest, AStoredLayoutKeepsItsPlaceFromItsControlsEdgesOnEveryShape) {
    const struct {
        const char* what;
        glm::vec2 screen;
        glm::vec2 fire;  // stored at (1100, 200): 180 from the right, 200 from the bottom
        glm::vec2 stick;  // stored at (300, 250): from the left and the bottom
    } cases[] = {
        {"16:9", {1280, 720}, {1100, 200}, {300, 250}},
        {"20:9", {1600, 720}, {1420, 200}, {300, 250}},
        {"4:3", {1280, 960}, {1100, 200}, {300, 250}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store().setString("Customized1", "true");
        store().setFloat("FireX", 1100.0f);
        store().setFloat("FireY", 200.0f);
        store().setString("Customized7", "true");
        store().setFloat("MovementX", 300.0f);
        store().setFloat("MovementY", 250.0f);
        world().setScreenShape({c.screen, {}});
        startLevel(false);
        const glm::vec3 fire = node("HUD/GamePlayPanel/Controls/Fire").position();
        const glm::vec3 stick = node("HUD/GamePlayPanel/Controls/Movement").position();
        EXPECT_NEAR(fire.x, c.fire.x, 0.01f);
        EXPECT_NEAR(fire.y, c.fire.y, 0.01f);
        EXPECT_NEAR(stick.x, c.stick.x, 0.01f);
        EXPECT_NEAR(stick.y, c.stick.y, 0.01f);
    }
}

// The left-handed preset mirrors the HUD across the screen as it is shaped:
// on a wide phone the fire button goes as far from the left edge as it stood
// from the right, and the health button, kept to its new edge, stays there
// when the banner comes and moves the layout.
TEST_F(LevelHudLayoutTest, TheLeftHandedPresetMirrorsTheHudOnAWideScreen) {
    const float width = 1600.0f;
    world().setScreenShape({{width, 720.0f}, {}});
    startLevel(false);
    const char* paths[] = {"HUD/GamePlayPanel/Controls/Fire", "HUD/GamePlayPanel/Controls/Movement",
                           "HUD/GamePlayPanel/Controls/Jump", "HUD/GamePlayPanel/HealthKits"};
    std::vector<glm::vec3> before;
    for (const char* path : paths) before.push_back(node(path).position());
    control_layout::toggleLeftHanded(world());
    frames(2);
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        EXPECT_NEAR(node(paths[i]).position().x, width - before[i].x, 0.5f);
        EXPECT_NEAR(node(paths[i]).position().y, before[i].y, 0.5f);
    }
    ads().initialize();
    ads().showBanner(BannerPosition::Top, BannerType::Smart);
    frames(2);
    EXPECT_NEAR(node("HUD/GamePlayPanel/HealthKits").position().x, width - before[3].x, 0.5f);
}

// The layout editor's words (its title, what is picked, the sliders' and
// buttons' captions) stay apart on every shape, under the banner too.
TEST_F(LevelHudLayoutTest, TheLayoutEditorsWordsStayApartOnEveryShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.what);
        world().setScreenShape({shape.screen, shape.insets});
        startLevel(shape.banner);
        SceneNode& panel = node("HUD/CustomizationPanel");
        panel.setActive(true);
        frames(1);
        std::vector<UiRect*> words;
        for (UiRect* r : rectsUnder(panel)) {
            const Text* text = r->node().getComponent<Text>();
            if (r->node().activeInHierarchy() && text && !text->text.empty()) words.push_back(r);
        }
        ASSERT_GT(words.size(), 3u);
        for (UiRect* a : words) {
            for (UiRect* b : words) {
                if (a >= b || under(a->node(), b->node()) || under(b->node(), a->node())) continue;
                EXPECT_FALSE(overlap(boxOf(*a), boxOf(*b))) << a->node().path() << " and " << b->node().path();
            }
        }
    }
}

}  // namespace
