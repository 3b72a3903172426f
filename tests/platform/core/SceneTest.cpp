/*
 * Tests what the world does with scenes and the nodes in them: loading by name or index,
 * searching, copying trees, messages, transforms and the order of the roots. The fixture registers
 * two scenes whose builders add probes, and the probes write to a journal that shows the order of
 * a change of scene. loadScene only makes a request that is met at the end of the frame, while
 * loadSceneNow acts at once and is therefore refused from inside a running hook.
 */
#include "platform/core/World.h"
#include "support/Probe.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Journal;
using testing_support::Probe;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Loader : Component {
    std::string target;
    bool afterRequest = false;
    void update() override {
        if (target.empty()) return;
        // Only a request: the scene holding this component stays alive until the frame ends, so
        // the fields written below still exist. Clearing the target keeps the request from being
        // repeated.
        world().loadScene(target);
        target.clear();
        afterRequest = true;  // the handler runs on after the request
    }
};

struct SceneTest : ::testing::Test {
    Journal journal;  // outlives the world, whose teardown still reports
    Log log;
    World world{log};

    void SetUp() override {
        // The order of registration gives the build index: "First" is 0 and "Second" is 1, which
        // the load by index relies on.
        world.registerScene("First", [this](World& w) {
            w.createNode("first").addComponent<Probe>(journal, "first");
            w.createNode("loader").addComponent<Loader>();
        });
        world.registerScene("Second", [this](World& w) {
            w.createNode("second").addComponent<Probe>(journal, "second");
        });
    }
};

TEST_F(SceneTest, LoadTakesEffectAtEndOfFrameAndKeepsPersistentNodes) {
    world.loadSceneNow("First");
    auto& keeper = world.createNode("keeper");
    keeper.addComponent<Probe>(journal, "keeper");
    // Without this the node would go with "First", since it was created while that scene was
    // active.
    world.keepAcrossLoads(keeper);
    world.tick(kFrame);
    journal.clear();

    auto* loader = world.findByName("loader")->getComponent<Loader>();
    loader->target = "Second";
    world.tick(kFrame);
    EXPECT_EQ(world.activeSceneName(), "Second");
    // The old scene is torn down completely before the new one is built. The keeper reports
    // nothing but its update: it is neither disabled nor woken again by the load.
    const Journal expected{"first.update", "keeper.update", "first.onDisable", "first.onDestroy",
                           "second.awake", "second.onEnable"};
    EXPECT_EQ(journal, expected);
    EXPECT_NE(world.findByName("keeper"), nullptr);
    EXPECT_EQ(world.findByName("first"), nullptr);
}

TEST_F(SceneTest, LoadByBuildIndexAndUnknownScenes) {
    LogCapture capture(log);
    world.loadSceneNow("First");
    world.loadScene(1);
    world.tick(kFrame);
    EXPECT_EQ(world.activeSceneName(), "Second");

    world.loadScene("Nowhere");
    // Only two scenes are registered, so 7 is out of range. Like the unknown name it logs one
    // error and leaves the active scene in place.
    world.loadScene(7);
    world.tick(kFrame);
    EXPECT_EQ(world.activeSceneName(), "Second");
    EXPECT_EQ(capture.errors().size(), 2u);
}

TEST_F(SceneTest, FindsByNameTagPathAndType) {
    auto& root = world.createNode("Canvas");
    auto& panel = world.createNode("Panel", &root);
    auto& hidden = world.createNode("Hidden", &panel);
    hidden.setActive(false);
    hidden.setTag("Flesh");
    panel.setTag("Flesh");
    hidden.addComponent<Probe>(journal, "h");

    EXPECT_EQ(world.findByName("Hidden"), nullptr);
    EXPECT_EQ(world.findByName("Hidden", Find::IncludeInactive), &hidden);
    // A full path reaches an inactive node without asking for it, whereas the searches by name,
    // tag and type pass over inactive nodes by default.
    EXPECT_EQ(world.findByPath("Canvas/Panel/Hidden"), &hidden);
    EXPECT_EQ(world.findByPath("Canvas/Nope"), nullptr);
    EXPECT_EQ(world.findAllByTag("Flesh"), (std::vector<SceneNode*>{&panel}));
    EXPECT_EQ(world.findComponent<Probe>(), nullptr);
    EXPECT_NE(world.findComponent<Probe>(Find::IncludeInactive), nullptr);
    hidden.setActive(true);
    EXPECT_EQ(world.findAllByTag("Flesh").size(), 2u);
    hidden.setTag("Untagged");
    EXPECT_EQ(world.findAllByTag("Flesh").size(), 1u);
}

TEST_F(SceneTest, InstantiateCopiesTreeComponentsAndWakesTheCopy) {
    struct Value : Copyable<Value> {
        int amount = 0;
        int awakes = 0;
        void awake() override { ++awakes; }
    };
    auto& original = world.createNode("Bomb");
    // Switched off before the component is added, so the original never wakes. Its count of 0 at
    // the end shows that waking the copy did not touch it.
    original.setActive(false);
    original.setLocalPosition({1, 2, 3});
    original.setTag("Item");
    original.addComponent<Value>().amount = 7;
    world.createNode("Fuse", &original).addComponent<Value>().amount = 3;

    auto& copy = world.instantiate(original);
    // The copy takes over the switched-off state too, and so wakes only when it is switched on,
    // with its values already copied.
    EXPECT_FALSE(copy.activeSelf());
    copy.setActive(true);
    ASSERT_NE(copy.getComponent<Value>(), nullptr);
    EXPECT_EQ(copy.getComponent<Value>()->amount, 7);
    EXPECT_EQ(copy.getComponent<Value>()->awakes, 1);
    EXPECT_EQ(copy.child("Fuse")->getComponent<Value>()->amount, 3);
    EXPECT_EQ(copy.position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copy.tag(), "Item");
    EXPECT_EQ(original.getComponent<Value>()->awakes, 0);
}

TEST_F(SceneTest, SendMessageReachesRegisteredHandlers) {
    struct Listener : Component {
        int fired = 0;
        void awake() override { onMessage("Explode", [this] { ++fired; }); }
    };
    auto& n = world.createNode("n");
    auto& a = n.addComponent<Listener>();
    auto& b = n.addComponent<Listener>();
    // The result is the number of handlers reached, one for each listener. They exist by now
    // because a component added to an active node wakes at once and registers in awake.
    EXPECT_EQ(n.sendMessage("Explode"), 2);
    EXPECT_EQ(n.sendMessage("Unknown"), 0);
    EXPECT_EQ(a.fired + b.fired, 2);
}

TEST_F(SceneTest, WorldTransformsFollowParents) {
    auto& parent = world.createNode("p");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto& child = world.createNode("c", &parent);
    child.setLocalPosition({0, 0, -1});
    const glm::vec3 p = child.position();
    // A quarter turn about y carries the child's offset (0, 0, -1) to (-1, 0, 0), and added to the
    // parent's (10, 0, 0) that gives x = 9 and z = 0.
    EXPECT_NEAR(p.x, 9.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    // Sets the place in the world, not the one relative to the parent, so reading it back must
    // give the same values in spite of the parent's offset and turn.
    child.setPosition({0, 5, 0});
    EXPECT_NEAR(child.position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(child.position().x, 0.0f, 1e-5f);
}

// The roots are listed in creation order whatever the order of re-parenting,
// and a destroyed root leaves the list once freed.
TEST_F(SceneTest, RootsKeepCreationOrderThroughReparentingAndDestroys) {
    auto& a = world.createNode("a");
    auto& b = world.createNode("b");
    auto& c = world.createNode("c", &a);
    auto& d = world.createNode("d");
    using Roots = std::vector<SceneNode*>;
    EXPECT_EQ(world.roots(), (Roots{&a, &b, &d}));
    b.setParent(&d);
    EXPECT_EQ(world.roots(), (Roots{&a, &d}));
    c.setParent(nullptr);  // made third: back between a and d
    EXPECT_EQ(world.roots(), (Roots{&a, &c, &d}));
    b.setParent(nullptr);
    EXPECT_EQ(world.roots(), (Roots{&a, &b, &c, &d}));
    // By now c is a root of its own and outlives its former parent. Then d goes below b, so after
    // the tick only b and c are left.
    a.destroy();
    d.setParent(&b);
    world.tick(kFrame);
    EXPECT_EQ(world.roots(), (Roots{&b, &c}));
    auto& e = world.createNode("e");
    EXPECT_EQ(world.roots(), (Roots{&b, &c, &e}));
}

TEST_F(SceneTest, CopyRegistersItsOwnMessageHandlers) {
    struct Listener : Copyable<Listener> {
        int fired = 0;
        void awake() override { onMessage("Explode", [this] { ++fired; }); }
    };
    auto& original = world.createNode("Mine").addComponent<Listener>();
    auto& copy = *world.instantiate(original.node()).getComponent<Listener>();
    // The copy woke inside instantiate and registered a handler bound to itself. A handler carried
    // over from the original would have raised the original's count instead.
    EXPECT_EQ(copy.node().sendMessage("Explode"), 1);
    EXPECT_EQ(copy.fired, 1);
    EXPECT_EQ(original.fired, 0);
}

TEST_F(SceneTest, LoadSceneNowFromARunningSceneIsRefusedNamingTheCaller) {
    struct Jumper : Component {
        bool viaSequence = false;
        int updates = 0;
        void start() override {
            if (viaSequence) startSequence(jump());
        }
        void update() override {
            if (!viaSequence && updates == 0) world().loadSceneNow("Second");
            // Reached even in the frame of the refused call, because the refusal logs and returns
            // instead of throwing. So two frames give two updates and the update case asks only
            // once.
            ++updates;
        }
        TimedSequence jump() {
            co_await wait(0.0);
            world().loadSceneNow("Second");
        }
    };
    struct Case {
        bool viaSequence;
        const char* error;
    };
    const Case cases[] = {
        {false, "loadSceneNow('Second') refused: called from Jumper on 'jumper' (update); use loadScene, which "
                "loads at the end of the frame"},
        {true, "loadSceneNow('Second') refused: called from Jumper on 'jumper' (timed sequence); use loadScene, "
               "which loads at the end of the frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        LogCapture capture(log);
        // Allowed here because no hook is running, and it gives each case a new "First".
        world.loadSceneNow("First");
        auto& jumper = world.createNode("jumper").addComponent<Jumper>();
        jumper.viaSequence = c.viaSequence;
        // Had the load gone through, the jumper would be gone. The reference shows that, where
        // reading the plain one would touch a freed object.
        Ref<Jumper> alive = jumper;
        world.tick(kFrame);
        world.tick(kFrame);
        EXPECT_EQ(world.activeSceneName(), "First");
        ASSERT_TRUE(alive);
        EXPECT_EQ(alive->updates, 2);
        ASSERT_EQ(capture.errors().size(), 1u);
        EXPECT_EQ(capture.errors()[0].text, c.error);
    }
}

TEST_F(SceneTest, FindByTagFollowsDestroysAndRetagsInTaggingOrder) {
    std::vector<SceneNode*> enemies;
    for (int i = 0; i < 6; ++i) {
        enemies.push_back(&world.createNode("e" + std::to_string(i)));
        enemies.back()->setTag("Flesh");
    }
    // Destroyed out of order, from the front and the middle, so the two left must still come out
    // in the order in which they were tagged.
    for (int i : {0, 2, 3, 1}) enemies[static_cast<std::size_t>(i)]->destroy();
    world.tick(kFrame);
    EXPECT_EQ(world.findAllByTag("Flesh"), (std::vector<SceneNode*>{enemies[4], enemies[5]}));
    enemies[5]->setTag("Loot");
    enemies[4]->setTag("Untagged");
    // Leaving a tag and taking it again must list the node once, not a second time beside its
    // earlier entry.
    enemies[4]->setTag("Flesh");
    EXPECT_EQ(world.findAllByTag("Flesh"), (std::vector<SceneNode*>{enemies[4]}));
    EXPECT_EQ(world.findByTag("Loot"), enemies[5]);
    enemies[4]->destroy();
    world.tick(kFrame);
    EXPECT_TRUE(world.findAllByTag("Flesh").empty());
    // Destroying a node under one tag must leave the nodes found under another as they were.
    EXPECT_EQ(world.findByTag("Loot"), enemies[5]);
}

}  // namespace
