#include "platform/kits/KitMinimap.h"

#include "KitTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using KitMinimapTest = kit_testing::KitTest;

// A 100 px map over 60 m centred on the world's origin: 1 m is 5/3 px.
TEST_F(KitMinimapTest, DotsInsideTheAreaMapLinearlyAndThoseBeyondStayOnTheEdge) {
    SceneNode& mapNode = world().createNode("Map");
    mapNode.setPosition({500.0f, 300.0f, 0.0f});
    auto& rect = mapNode.addComponent<UiRect>(glm::vec2(100.0f, 100.0f));
    SceneNode& icon = world().createNode("PlayerIcon", &mapNode);
    icon.addComponent<UiRect>(glm::vec2(6.0f, 6.0f));
    SceneNode& dotTemplate = world().createNode("Dot");
    dotTemplate.addComponent<UiRect>(glm::vec2(6.0f, 6.0f));
    dotTemplate.setActive(false);

    SceneNode& player = world().createNode("Player");
    player.setPosition({6.0f, 0.0f, -3.0f});
    struct Enemy {
        glm::vec3 at;
        glm::vec2 dot;  // expected screen position
    };
    const Enemy enemies[] = {
        {{0.0f, 0.0f, 0.0f}, {500.0f, 300.0f}},
        {{12.0f, 0.0f, 6.0f}, {520.0f, 290.0f}},
        {{300.0f, 0.0f, 0.0f}, {550.0f, 300.0f}},    // far east: on the right edge
        {{-90.0f, 0.0f, -90.0f}, {450.0f, 350.0f}},  // far north-west: the corner
    };
    for (const Enemy& e : enemies) {
        SceneNode& n = world().createNode("Enemy");
        n.setPosition(e.at);
        n.addComponent<MinimapMarker>();
    }

    auto& map = world().createNode("Minimap").addComponent<KitMinimap>();
    map.target = player;
    map.map = rect;
    map.playerIcon = icon;
    map.dotTemplate = dotTemplate;
    map.areaSize = 60.0f;
    map.toMapPosition = [](const glm::vec3& viewPoint, const UiRect& r) {
        return glm::vec3((viewPoint.x - 0.5f) * r.worldSize().x, (viewPoint.y - 0.5f) * r.worldSize().y, 0.0f);
    };
    frames(2);

    EXPECT_NEAR(icon.position().x, 510.0f, 1e-3f);
    EXPECT_NEAR(icon.position().y, 305.0f, 1e-3f);
    std::vector<glm::vec2> shown;
    for (SceneNode* child : mapNode.children()) {
        if (child != &icon && child->activeInHierarchy()) shown.emplace_back(child->position());
    }
    ASSERT_EQ(shown.size(), std::size(enemies));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_NEAR(shown[i].x, enemies[i].dot.x, 1e-3f) << "enemy " << i;
        EXPECT_NEAR(shown[i].y, enemies[i].dot.y, 1e-3f) << "enemy " << i;
    }
}

}  // namespace
