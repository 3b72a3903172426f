// The bot and a raider at arm's length: one notices the other even out of
// the view, and the bot wins the fight.
#include "autoplay/Bot.h"

#include "content/levels/LevelLibrary.h"
#include "level/EnemyLeft.h"
#include "platform/core/World.h"
#include "platform/kits/KitEnemyDamage.h"
#include "platform/kits/KitPlayer.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr int kLevel = 13;  // its first raider stands in the open

class PointBlankTest : public testing_support::EngineTest {};

TEST_F(PointBlankTest, ARaiderAtArmsLengthIsFoundAndShot) {
    struct Case {
        const char* name;
        glm::vec2 offset;     // the player's feet from the raider's, level x, z
        float playerYaw;      // degrees, turning left from -Z
    };
    // The raider faces -Z.
    const Case cases[] = {
        {"at its back, facing away from it", {0.0f, 0.9f}, 180.0f},
        {"in front of it, the crosshair off to one side", {0.3f, -0.9f}, 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().setInt(keys::level, kLevel);
        startScene("GamePlay");
        frames(2);
        SceneNode* raiderNode = world().findByPath("Levels/Level13/Enemies/Raider1");
        ASSERT_NE(raiderNode, nullptr);
        for (SceneNode* enemy : world().findAllByTag(EnemyLeft::kEnemyTag))
            if (enemy != raiderNode) enemy->setActive(false);  // the two of them alone
        auto* raider = raiderNode->getComponent<KitEnemyDamage>();
        SceneNode& player = *world().findByTag("Player");
        const glm::vec3 at = raiderNode->position();
        raiderNode->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        player.setPosition({at.x + c.offset.x, 1.0f, at.z + c.offset.y});
        player.setRotation(glm::angleAxis(glm::radians(c.playerYaw), glm::vec3(0.0f, 1.0f, 0.0f)));

        autoplay::Bot bot(world(), engine_->ui(), content::levelLibrary()[kLevel - 1]);
        for (int i = 0; i < 15 * 60 && !raider->isDead(); ++i) {
            bot.act();
            frames(1);
        }
        EXPECT_TRUE(raider->isDead());
        EXPECT_GT(player.getComponent<KitPlayer>()->hitPoints, 0.0f);
    }
}

}  // namespace
