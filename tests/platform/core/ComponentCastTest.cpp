// Finding components by type keeps dynamic_cast's answers: a class is found
// as itself and as each of its bases, never as a sibling, an interface beside
// Component is reached too, and the remembered answers of one type never
// leak into another's.
#include "platform/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Shape : Component {};
struct Box : Shape {};
struct RoundBox : Box {};
struct Sphere : Shape {};
struct Unrelated : Component {};
struct Named {
    virtual ~Named() = default;
    virtual const char* label() const = 0;
};
struct Tagged : Component, Named {
    const char* label() const override { return "tagged"; }
};

struct ComponentCastTest : ::testing::Test {
    Log log;
    World world{log};
};

TEST_F(ComponentCastTest, EveryClassIsFoundAsItselfAndItsBasesOnly) {
    SceneNode& n = world.createNode("n");
    Box& box = n.addComponent<Box>();
    RoundBox& round = n.addComponent<RoundBox>();
    Sphere& sphere = n.addComponent<Sphere>();
    Tagged& tagged = n.addComponent<Tagged>();

    // Asked twice each: the second answer comes from what the first remembered.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(n.getComponent<Shape>(), &box);
        EXPECT_EQ(n.getComponent<Box>(), &box);
        EXPECT_EQ(n.getComponent<RoundBox>(), &round);
        EXPECT_EQ(n.getComponent<Sphere>(), &sphere);
        EXPECT_EQ(n.getComponent<Unrelated>(), nullptr);
        EXPECT_EQ(n.getComponents<Shape>(), (std::vector<Shape*>{&box, &round, &sphere}));
        EXPECT_EQ(n.getComponents<Box>(), (std::vector<Box*>{&box, &round}));
        ASSERT_NE(n.getComponent<Named>(), nullptr);
        EXPECT_STREQ(n.getComponent<Named>()->label(), "tagged");
        EXPECT_EQ(n.getComponent<Tagged>(), &tagged);
        EXPECT_EQ(componentCast<Sphere>(static_cast<Component*>(&round)), nullptr);
        EXPECT_EQ(componentCast<const Shape>(static_cast<const Component*>(&sphere)), &sphere);
        EXPECT_EQ(componentCast<Shape>(static_cast<Component*>(nullptr)), nullptr);
    }
}

TEST_F(ComponentCastTest, ADestroyedComponentIsNoLongerFoundAndTheNextOneIs) {
    SceneNode& n = world.createNode("n");
    Box& first = n.addComponent<Box>();
    Box& second = n.addComponent<Box>();
    world.destroy(first);
    world.tick(1.0 / 60.0);
    EXPECT_EQ(n.getComponent<Shape>(), &second);
    EXPECT_EQ(world.findComponents<Box>(), std::vector<Box*>{&second});
}

}  // namespace
