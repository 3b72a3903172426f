#include "platform/kits/KitMinimap.h"

#include "KitTestSupport.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

using namespace engine;

namespace {

using KitMinimapTest = kit_testing::KitTest;

struct MapRig {
    SceneNode* mapNode;
    SceneNode* icon;
    KitMinimap* map;
};

// A 100 px map at (500, 300) over 60 m round the origin, for `player`.
MapRig mapOver(World& w, SceneNode& player) {
    SceneNode& mapNode = w.createNode("Map");
    mapNode.setPosition({500.0f, 300.0f, 0.0f});
    auto& rect = mapNode.addComponent<UiRect>(glm::vec2(100.0f, 100.0f));
    SceneNode& icon = w.createNode("PlayerIcon", &mapNode);
    icon.addComponent<UiRect>(glm::vec2(6.0f, 6.0f));
    SceneNode& dotTemplate = w.createNode("Dot");
    dotTemplate.addComponent<UiRect>(glm::vec2(6.0f, 6.0f));
    dotTemplate.setActive(false);
    auto& map = w.createNode("Minimap").addComponent<KitMinimap>();
    map.target = player;
    map.map = rect;
    map.playerIcon = icon;
    map.dotTemplate = dotTemplate;
    map.areaSize = 60.0f;
    map.toMapPosition = [](const glm::vec3& viewPoint, const UiRect& r) {
        return glm::vec3((viewPoint.x - 0.5f) * r.worldSize().x, (viewPoint.y - 0.5f) * r.worldSize().y, 0.0f);
    };
    return {&mapNode, &icon, &map};
}

// A radar: the player stays at the map's centre wherever it goes, and an
// enemy's dot sits where it lies from the player (1 m is 5/3 px).
TEST_F(KitMinimapTest, FollowingTheTargetKeepsThePlayerCentredAndEnemiesRoundIt) {
    SceneNode& player = world().createNode("Player");
    player.setPosition({100.0f, 0.0f, -100.0f});  // far outside a map centred on the origin
    SceneNode& enemy = world().createNode("Enemy");
    enemy.setPosition({112.0f, 0.0f, -94.0f});
    enemy.addComponent<MinimapMarker>();
    const MapRig rig = mapOver(world(), player);
    rig.map->followTarget = true;
    frames(2);
    EXPECT_NEAR(rig.icon->position().x, 500.0f, 1e-3f);
    EXPECT_NEAR(rig.icon->position().y, 300.0f, 1e-3f);
    SceneNode* dot = nullptr;
    for (SceneNode* child : rig.mapNode->children())
        if (child != rig.icon && child->activeInHierarchy()) dot = child;
    ASSERT_NE(dot, nullptr);
    EXPECT_NEAR(dot->position().x, 520.0f, 1e-3f);
    EXPECT_NEAR(dot->position().y, 290.0f, 1e-3f);

    player.setPosition({112.0f, 0.0f, -94.0f});
    frames(1);
    EXPECT_NEAR(rig.icon->position().x, 500.0f, 1e-3f);
    EXPECT_NEAR(dot->position().x, 500.0f, 1e-3f);
    EXPECT_NEAR(dot->position().y, 300.0f, 1e-3f);
}

// A 100 px map over 60 m centred on the world's origin: 1 m is 5/3 px.
TEST_F(KitMinimapTest, DotsInsideTheAreaMapLinearlyAndThoseBeyondStayOnTheEdge) {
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
    const MapRig rig = mapOver(world(), player);
    frames(2);

    EXPECT_NEAR(rig.icon->position().x, 510.0f, 1e-3f);
    EXPECT_NEAR(rig.icon->position().y, 305.0f, 1e-3f);
    std::vector<glm::vec2> shown;
    for (SceneNode* child : rig.mapNode->children()) {
        if (child != rig.icon && child->activeInHierarchy()) shown.emplace_back(child->position());
    }
    ASSERT_EQ(shown.size(), std::size(enemies));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_NEAR(shown[i].x, enemies[i].dot.x, 1e-3f) << "enemy " << i;
        EXPECT_NEAR(shown[i].y, enemies[i].dot.y, 1e-3f) << "enemy " << i;
    }
}

// Icons are only placed again when their spot or the map changed: a frame
// with nothing moved leaves them, a dragged or resized map takes them along
// to the right spot, and a moving enemy's dot follows it.
TEST_F(KitMinimapTest, IconsKeepTheirSpotsAcrossStillFramesAndFollowTheMapAndTheEnemies) {
    SceneNode& player = world().createNode("Player");
    player.setPosition({6.0f, 0.0f, -3.0f});
    SceneNode& enemy = world().createNode("Enemy");
    enemy.setPosition({12.0f, 0.0f, 6.0f});
    enemy.addComponent<MinimapMarker>();
    const MapRig rig = mapOver(world(), player);
    frames(3);
    SceneNode* dot = nullptr;
    for (SceneNode* child : rig.mapNode->children())
        if (child != rig.icon && child->activeInHierarchy()) dot = child;
    ASSERT_NE(dot, nullptr);
    EXPECT_NEAR(rig.icon->position().x, 510.0f, 1e-3f);
    EXPECT_NEAR(dot->position().x, 520.0f, 1e-3f);

    rig.mapNode->setPosition({200.0f, 100.0f, 0.0f});  // the layout editor moved it
    frames(1);
    EXPECT_NEAR(rig.icon->position().x, 210.0f, 1e-3f);
    EXPECT_NEAR(rig.icon->position().y, 105.0f, 1e-3f);
    EXPECT_NEAR(dot->position().x, 220.0f, 1e-3f);
    EXPECT_NEAR(dot->position().y, 90.0f, 1e-3f);

    rig.mapNode->setLocalScale({2.0f, 2.0f, 1.0f});  // twice the size: 1 m is 10/3 px
    frames(1);
    EXPECT_NEAR(rig.icon->position().x, 220.0f, 1e-3f);
    EXPECT_NEAR(dot->position().x, 240.0f, 1e-3f);
    EXPECT_NEAR(dot->position().y, 80.0f, 1e-3f);

    enemy.setPosition({0.0f, 0.0f, 0.0f});
    frames(1);
    EXPECT_NEAR(dot->position().x, 200.0f, 1e-3f);
    EXPECT_NEAR(dot->position().y, 100.0f, 1e-3f);
}

}  // namespace

namespace {

// The player's arrow turns to where the player faces on the north-up map.
TEST_F(KitMinimapTest, ThePlayersArrowShowsItsHeading) {
    SceneNode& player = world().createNode("Player");
    const MapRig rig = mapOver(world(), player);
    Image& arrow = rig.icon->addComponent<Image>();
    struct Case {
        const char* facing;
        float yawLeftDegrees;  // the player's turn about +y, anticlockwise from above
        float rotation;        // the arrow's, anticlockwise on screen
    };
    for (const Case c : {Case{"north", 0.0f, 0.0f}, Case{"west", 90.0f, 90.0f}, Case{"east", -90.0f, -90.0f},
                         Case{"south", 180.0f, 180.0f}}) {
        SCOPED_TRACE(c.facing);
        player.setRotation(glm::angleAxis(glm::radians(c.yawLeftDegrees), glm::vec3(0.0f, 1.0f, 0.0f)));
        frames(1);
        const float off = std::remainder(arrow.rotation - c.rotation, 360.0f);
        EXPECT_NEAR(off, 0.0f, 0.01f);
    }
}

}  // namespace
