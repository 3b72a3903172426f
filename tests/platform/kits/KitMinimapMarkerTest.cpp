/*
 * Builds an enemy with a marker on its own node, one on a child and an inactive one deeper down,
 * beside a separate node with a marker of its own, then checks which of them removeMinimapMarker
 * destroys. The call only requests the destroy; the nodes go when the next frame has run.
 */
#include "platform/kits/MinimapMarker.h"

#include "KitTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using KitMinimapMarkerTest = kit_testing::KitTest;

TEST_F(KitMinimapMarkerTest, RemovingDestroysOnlyMarkerNodesBelowTheEnemy) {
    SceneNode& enemy = world().createNode("Enemy");
    enemy.addComponent<MinimapMarker>();  // the enemy's own node is never taken
    world().createNode("Marker", &enemy).addComponent<MinimapMarker>();
    SceneNode& rig = world().createNode("Rig", &enemy);
    SceneNode& hidden = world().createNode("HiddenMarker", &rig);
    hidden.addComponent<MinimapMarker>();
    hidden.setActive(false);
    world().createNode("Weapon", &enemy);
    SceneNode& other = world().createNode("Other");
    world().createNode("Marker", &other).addComponent<MinimapMarker>();
    frames(1);

    const auto before = world().nodeCount();
    removeMinimapMarker(enemy);
    EXPECT_TRUE(hidden.destroyRequested());
    EXPECT_EQ(world().nodeCount(), before) << "the destroy waits for the end of the frame";
    frames(1);
    // Two nodes go: the child marker and the hidden one under Rig, which must be found although it
    // is inactive.
    EXPECT_EQ(world().nodeCount(), before - 2);
    EXPECT_EQ(world().findByPath("Enemy/Marker"), nullptr);
    EXPECT_EQ(world().findByPath("Enemy/Rig/HiddenMarker"), nullptr);
    EXPECT_NE(world().findByPath("Enemy/Rig"), nullptr);
    EXPECT_NE(world().findByPath("Enemy/Weapon"), nullptr);
    EXPECT_NE(world().findByPath("Enemy"), nullptr);
    EXPECT_NE(world().findByPath("Other/Marker"), nullptr);
}

}  // namespace
