// The pickups lying about a real level, and taking one the way the bot does.
#include "autoplay/Supplies.h"

#include "autoplay/Fingers.h"
#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

// Level 7 lays a health kit, an ammunition box and a grenade (and the machine gun by the spawn).
class SuppliesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        store().setInt(keys::level, 7);
        startScene("GamePlay");
        frames(2);
    }
    int count(const std::vector<autoplay::SupplySpot>& lying, autoplay::Supply kind) {
        return static_cast<int>(
            std::count_if(lying.begin(), lying.end(), [&](const auto& s) { return s.kind == kind; }));
    }
};

TEST_F(SuppliesTest, OnlyWhatIsNeededAndNearIsWorthTheDetour) {
    const auto lying = autoplay::suppliesLying(world(), 7);
    ASSERT_EQ(lying.size(), 3u) << "the machine gun is no supply";
    EXPECT_EQ(count(lying, autoplay::Supply::Health), 1);
    EXPECT_EQ(count(lying, autoplay::Supply::Ammo), 1);
    EXPECT_EQ(count(lying, autoplay::Supply::Grenade), 1);
    EXPECT_TRUE(autoplay::suppliesLying(world(), 8).empty()) << "another level's, switched off";

    const glm::vec3 nearAmmo{14.0f, 0.0f, -17.0f};  // the box lies at (14.64, -18.32), the kit 15 m on
    autoplay::Needs needs;
    EXPECT_EQ(autoplay::worthFetching(lying, needs, nearAmmo), nullptr) << "nothing needed";
    needs.health = true;
    const auto* health = autoplay::worthFetching(lying, needs, nearAmmo);
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->kind, autoplay::Supply::Health);
    needs.ammo = true;
    EXPECT_EQ(autoplay::worthFetching(lying, needs, nearAmmo)->kind, autoplay::Supply::Ammo) << "the nearer";
    EXPECT_EQ(autoplay::worthFetching(lying, needs, {-30.0f, 0.0f, 30.0f}), nullptr) << "too far off";
}

// The way to a kit can lead away from it round a wall; turning back at the
// detour's edge had the bot pace between the kit and the mission for minutes.
TEST_F(SuppliesTest, OneSetOffForStaysWorthItALittlePastTheDetour) {
    const auto lying = autoplay::suppliesLying(world(), 7);
    autoplay::Needs needs;
    needs.health = true;
    const auto* kit = autoplay::worthFetching(lying, needs, {23.0f, 0.0f, -20.0f});  // the kit lies at (23.01, -31.37)
    ASSERT_NE(kit, nullptr);
    const SceneNode* chosen = kit->node.get();
    const glm::vec3 past{23.0f, 0.0f, -1.4f};  // 30 m north of it
    EXPECT_EQ(autoplay::worthFetching(lying, needs, past), nullptr) << "not worth setting off for from here";
    const auto* kept = autoplay::worthFetching(lying, needs, past, autoplay::kSupplyDetour, chosen);
    ASSERT_NE(kept, nullptr) << "but not given up on the way either";
    EXPECT_EQ(kept->node.get(), chosen);
    EXPECT_EQ(autoplay::worthFetching(lying, needs, {23.0f, 0.0f, 20.0f}, autoplay::kSupplyDetour, chosen), nullptr)
        << "51 m off: given up after all";
    needs.health = false;
    EXPECT_EQ(autoplay::worthFetching(lying, needs, past, autoplay::kSupplyDetour, chosen), nullptr)
        << "no longer needed";
}

TEST_F(SuppliesTest, LookingDownAtOneAStepAwayAndTappingUseTakesIt) {
    SceneNode& player = *world().findByTag("Player");
    // A step south of the grenade at (-2.43, -8.96), facing north to it.
    player.setPosition({-2.43f, 1.0f, -8.0f});
    player.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    autoplay::Fingers hand(world(), engine_->ui());
    frames(1);
    EXPECT_FALSE(hand.canTouch(autoplay::kUsePath)) << "looking ahead, not at it";
    hand.look({0.0f, -55.0f / 0.15f});
    frames(3);
    ASSERT_TRUE(hand.canTouch(autoplay::kUsePath));
    ASSERT_TRUE(hand.tap(autoplay::kUsePath));
    frames(2);
    EXPECT_EQ(store().getInt(keys::grenade), 1);
    EXPECT_EQ(count(autoplay::suppliesLying(world(), 7), autoplay::Supply::Grenade), 0);
}

}  // namespace
