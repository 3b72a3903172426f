// Destroys and scene loads asked for by the hooks of a teardown.

#include "platform/core/World.h"
#include "support/Probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using namespace engine;
using testing_support::Journal;
using testing_support::Probe;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Destroys another node from one of its own end-of-life hooks.
struct Killer : Component {
    // Picks the hook that does the killing. Both hooks are overridden and compare against this, so
    // one teardown of the killer leads to one kill() call.
    enum class From { OnDisable, OnDestroy };
    From from = From::OnDestroy;
    Ref<SceneNode> victim;
    void onDisable() override {
        if (from == From::OnDisable) kill();
    }
    void onDestroy() override {
        if (from == From::OnDestroy) kill();
    }
    void kill() {
        // A Ref tests false when it has no live node to give, so a victim that is already gone is
        // skipped here.
        if (victim) world().destroy(*victim);
    }
};

struct TeardownTest : ::testing::Test {
    Journal journal;  // outlives the world, whose teardown still reports
    // Must stay above world: members are built in this order and destroyed in reverse, and world
    // is constructed with this log.
    Log log;
    World world{log};

    // Counts exact matches, so a hook that never ran gives 0 and one that ran twice gives 2. That
    // is why the tests compare with 1 and don't merely look for the entry.
    int noted(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
};

// The killer's own teardown destroys the victim, so the request arrives while a teardown is
// already under way. Whichever hook asks, and wherever the victim hangs, its hooks must run once
// and no lookup or update list may still hold it.
TEST_F(TeardownTest, NodeDestroyedByATeardownHookIsTornDownOnce) {
    enum class Victim { Root, Child, Tagged, KeptRoot, ChildOfKeptRoot };
    struct Case {
        const char* name;
        Killer::From from;
        Victim victim;
    };
    const Case cases[] = {
        {"root, from onDestroy", Killer::From::OnDestroy, Victim::Root},
        {"root, from onDisable", Killer::From::OnDisable, Victim::Root},
        {"child, from onDisable", Killer::From::OnDisable, Victim::Child},
        {"child, from onDestroy", Killer::From::OnDestroy, Victim::Child},
        {"tagged, from onDestroy", Killer::From::OnDestroy, Victim::Tagged},
        {"kept root, during a load", Killer::From::OnDestroy, Victim::KeptRoot},
        {"child of a kept root, during a load", Killer::From::OnDisable, Victim::ChildOfKeptRoot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The journal belongs to the fixture and is shared by all cases, while the world below is
        // new for each one. Without this the counts would add up from case to case.
        journal.clear();
        Log caseLog;
        World w(caseLog);
        // In these two cases the killer is torn down by a scene unload instead of a direct
        // destroy. The victim has to survive that unload by itself, so that only the killer can
        // end it.
        const bool duringLoad = c.victim == Victim::KeptRoot || c.victim == Victim::ChildOfKeptRoot;
        auto& holder = w.createNode("holder");
        if (duringLoad) w.keepAcrossLoads(holder);
        const bool isChild = c.victim == Victim::Child || c.victim == Victim::ChildOfKeptRoot;
        // For KeptRoot the holder is itself the victim. The child cases put a new node under the
        // holder, and the remaining ones make it a root.
        auto& victim = c.victim == Victim::KeptRoot ? holder : w.createNode("victim", isChild ? &holder : nullptr);
        if (c.victim == Victim::Tagged) victim.setTag("Loot");
        victim.addComponent<Probe>(journal, "v", true);
        // Returns the killer's node so that the direct path can destroy it; the scene builder
        // ignores the result. It captures victim by reference, which holds because the scene is
        // built inside this same loop pass.
        const auto addKiller = [&](World& at) {
            auto& killer = at.createNode("killer").addComponent<Killer>();
            killer.from = c.from;
            killer.victim = victim;
            return &killer.node();
        };
        w.registerScene("Old", [&](World& at) { addKiller(at); });
        w.registerScene("New", [](World&) {});
        if (duringLoad) {
            // The killer has to belong to Old. The later loadScene only files a request, and the
            // next tick unloads Old and so runs the killer's hooks.
            w.loadSceneNow("Old");
            w.tick(0.02);
            w.loadScene("New");
        } else {
            addKiller(w)->destroy();
        }
        w.tick(0.02);  // the teardown
        EXPECT_EQ(noted("v.onDisable"), 1);
        EXPECT_EQ(noted("v.onDestroy"), 1);
        EXPECT_EQ(w.findByName("victim", Find::IncludeInactive), nullptr);
        EXPECT_TRUE(w.findAllByTag("Loot").empty());
        if (isChild) {
            EXPECT_TRUE(holder.children().empty());
        }
        // The victim and killer are gone and the holder carries no component that updates, so an
        // entry left in either list would show as a count above zero.
        EXPECT_EQ(w.updatingCount(), 0u);
        EXPECT_EQ(w.fixedUpdatingCount(), 0u);

        // Emptied after the counts were checked, so a hook that runs late in the next three ticks
        // is the only thing that could fill it. The front() call is evaluated only when the check
        // fails, that is, when there is an entry to show.
        journal.clear();
        for (int i = 0; i < 3; ++i) w.tick(0.02);
        EXPECT_TRUE(journal.empty()) << journal.front();
    }
}

// The spawner makes nodes from both of its hooks while Old is being unloaded. They count as part
// of the old scene and must be gone before New stands alone, after a proper teardown of their own.
TEST_F(TeardownTest, NodesMadeByTheUnloadGoWithTheOldScene) {
    struct Spawner : Component {
        Journal* journal = nullptr;
        Ref<SceneNode> keeper;
        void onDisable() override {
            // Hangs the new node under a parent that is kept across loads. The parent's protection
            // must not pass to a node born during the unload.
            world().createNode("litter", keeper.get()).addComponent<Probe>(*journal, "litter");
        }
        void onDestroy() override { world().createNode("debris").addComponent<Probe>(*journal, "debris"); }
    };
    auto& keeper = world.createNode("keeper");
    world.keepAcrossLoads(keeper);
    world.registerScene("Old", [&](World& w) {
        auto& s = w.createNode("spawner").addComponent<Spawner>();
        s.journal = &journal;
        s.keeper = keeper;
    });
    world.registerScene("New", [](World& w) { w.createNode("fresh"); });
    world.loadSceneNow("Old");
    world.tick(kFrame);
    world.loadScene("New");
    world.tick(kFrame);

    EXPECT_EQ(world.findByName("debris", Find::IncludeInactive), nullptr);
    EXPECT_EQ(world.findByName("litter", Find::IncludeInactive), nullptr);
    EXPECT_TRUE(keeper.children().empty());
    EXPECT_NE(world.findByName("fresh"), nullptr);
    for (const char* who : {"debris", "litter"}) {
        SCOPED_TRACE(who);
        // Absence alone would not be enough: the late nodes must also get their onDestroy, and
        // just once.
        EXPECT_EQ(noted(std::string(who) + ".onDestroy"), 1);
    }
    EXPECT_EQ(world.nodeCount(), 2u);  // the keeper and the new scene's node
}

// Arena asks for itself again whenever it is torn down. Two loads are expected, one from
// loadSceneNow and one from loadScene. The request made during the unload between them is dropped;
// if it were honoured, the five ticks would go on reloading and the count would pass 2.
TEST_F(TeardownTest, LoadAskedForDuringAnUnloadIsDroppedWithAWarning) {
    struct Reloader : Component {
        void onDestroy() override { world().loadScene("Arena"); }
    };
    world.registerScene("Arena", [](World& w) { w.createNode("reloader").addComponent<Reloader>(); });
    // Opened before the first load, because that load's message is part of the count.
    LogCapture capture(log);
    world.loadSceneNow("Arena");
    world.loadScene("Arena");
    for (int i = 0; i < 5; ++i) world.tick(kFrame);
    EXPECT_EQ(capture.count("Scene Arena loaded (build index 0)"), 2);
    EXPECT_TRUE(capture.contains("Scene 'Arena' asked for while a scene unloads: dropped"));
    EXPECT_FALSE(world.sceneLoadPending());
}

TEST_F(TeardownTest, NodeDestroyedBeforeItsStartNeverStartsAndTheOthersDo) {
    struct Maker : Component {
        Journal* journal = nullptr;
        bool made = false;
        void update() override {
            // exchange returns the old value: false on the first update, which goes on, and true
            // on later ones, which return. Otherwise the second tick would make another set of
            // nodes and upset the counts.
            if (std::exchange(made, true)) return;
            for (const char* name : {"x0", "x1", "x2"}) world().createNode(name).addComponent<Probe>(*journal, name);
            // Destroys the middle of three new nodes within the update that made them, before its
            // start. Its neighbours on both sides must still start, so removing it may not skip or
            // shift them.
            world().findByName("x1")->destroy();
        }
    };
    world.createNode("maker").addComponent<Maker>().journal = &journal;
    world.tick(kFrame);
    world.tick(kFrame);
    EXPECT_EQ(noted("x0.start"), 1);
    EXPECT_EQ(noted("x1.start"), 0);
    // The teardown hook runs even though start never did, so a component's onDestroy can't rely on
    // start having run.
    EXPECT_EQ(noted("x1.onDestroy"), 1);
    EXPECT_EQ(noted("x2.start"), 1);
}

// Once a node has been through its teardown, setParent may not carry it off to a surviving parent.
// Here the second child tries that with the first, which would leave a dead node under keeper.
TEST_F(TeardownTest, NodeAlreadyTornDownCannotBeMovedOutOfItsTeardown) {
    struct Rescuer : Component {
        Ref<SceneNode> sibling, keeper;
        void onDestroy() override { sibling->setParent(keeper.get()); }
    };
    auto& keeper = world.createNode("keeper");
    auto& parent = world.createNode("parent");
    auto& first = world.createNode("first", &parent);
    auto& rescuer = world.createNode("second", &parent).addComponent<Rescuer>();
    rescuer.sibling = first;  // torn down before the second's onDestroy runs
    rescuer.keeper = keeper;
    parent.destroy();
    world.tick(kFrame);
    EXPECT_TRUE(keeper.children().empty());
    // Four nodes were made; parent and its two children are gone, which leaves the keeper.
    EXPECT_EQ(world.nodeCount(), 1u);
}

}  // namespace
