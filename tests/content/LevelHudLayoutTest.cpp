// The level HUD as laid out on the reference screen: under the ad banner the
// menu leaves up, and after a kill, when a reward square shows.
#include "content/UiBuilder.h"
#include "platform/ads/OfflineAdService.h"
#include "platform/core/World.h"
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
        expectClear(p, p.getComponent<UiRect>()->size == content::kScreenSize ? &p : nullptr);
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

}  // namespace
