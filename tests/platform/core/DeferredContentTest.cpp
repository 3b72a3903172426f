#include "platform/core/World.h"
#include "support/Probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace engine;
using testing_support::Journal;
using testing_support::Probe;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Needs its field before it wakes, as content from a scene builder does.
struct NeedsTarget : Component {
    Journal* journal = nullptr;
    Ref<SceneNode> target{"target"};
    void awake() override { journal->push_back("woke with " + target->name()); }
};

struct DeferredContentTest : ::testing::Test {
    Journal journal;  // outlives the world, whose teardown still reports
    Log log;
    World world{log};
    int builds = 0;

    // A root's content: a probe on the root, a child with a probe and a
    // component whose field the builder sets after adding it.
    void fill(SceneNode& root) {
        ++builds;
        journal.push_back("built");
        root.addComponent<Probe>(journal, "root");
        SceneNode& a = world.createNode("a", &root);
        a.addComponent<Probe>(journal, "a");
        auto& needs = a.addComponent<NeedsTarget>();
        needs.journal = &journal;
        needs.target = root;
    }
    SceneNode& deferredRoot(SceneNode* parent = nullptr) {
        SceneNode& root = world.createNode("root", parent);
        root.setActive(false);
        world.deferContent(root, [this](SceneNode& r) { fill(r); });
        return root;
    }
};

// Switched on later, deferred content wakes, starts and updates exactly as the
// same content built at once and switched on at the same moment.
TEST_F(DeferredContentTest, SwitchedOnItLivesAsContentBuiltAtOnce) {
    const auto run = [&](bool deferred) {
        SceneNode* root = nullptr;
        world.registerScene(deferred ? "Deferred" : "AtOnce", [&](World& w) {
            SceneNode& r = w.createNode("root");
            r.setActive(false);
            if (deferred) w.deferContent(r, [this](SceneNode& n) { fill(n); });
            else fill(r);
            root = &r;
        });
        world.loadSceneNow(deferred ? "Deferred" : "AtOnce");
        journal.clear();  // the scene before went, and the builder's own "built"
        world.tick(kFrame);
        journal.push_back("switch on");
        root->setActive(true);
        world.tick(kFrame);
        return journal;
    };
    const Journal atOnce = run(false);
    const Journal deferred = run(true);
    ASSERT_NE(std::find(atOnce.begin(), atOnce.end(), "woke with root"), atOnce.end());
    // Deferred, it is built with the switch.
    Journal expected = atOnce;
    const auto on = std::find(expected.begin(), expected.end(), "switch on");
    expected.insert(on + 1, "built");
    EXPECT_EQ(deferred, expected);
}

TEST_F(DeferredContentTest, WaitsWhileSwitchedOffAndBuildsOnce) {
    SceneNode& root = deferredRoot();
    world.tick(kFrame);
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(root.children().empty());
    EXPECT_EQ(world.findByName("a", Find::IncludeInactive), nullptr) << "searches see only what is built";
    root.setActive(true);
    root.setActive(false);
    root.setActive(true);
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(root.contentDeferred());
}

// Switching on an ancestor reaches a deferred node switched on by itself,
// and only that one.
TEST_F(DeferredContentTest, AnAncestorSwitchedOnBuildsWhatBecomesActive) {
    SceneNode& top = world.createNode("top");
    top.setActive(false);
    SceneNode& on = world.createNode("on", &top);
    world.deferContent(on, [this](SceneNode& r) { fill(r); });
    SceneNode& off = deferredRoot(&top);
    top.setActive(true);
    EXPECT_FALSE(on.contentDeferred());
    EXPECT_TRUE(off.contentDeferred());
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(journal, (Journal{"built", "root.awake", "root.onEnable", "a.awake", "a.onEnable", "woke with on"}));
}

// A look-up by name or path sees the node as if it had been built at once,
// still switched off, nothing woken.
TEST_F(DeferredContentTest, LookUpsBuildItSwitchedOff) {
    const std::vector<std::pair<const char*, std::function<SceneNode*(SceneNode&)>>> lookUps = {
        {"findByPath to the node", [&](SceneNode&) { return world.findByPath("holder/root"); }},
        {"findByPath inside", [&](SceneNode&) { return world.findByPath("holder/root/a"); }},
        {"find", [](SceneNode& r) { return r.parent()->find("root/a"); }},
        {"child", [](SceneNode& r) { return r.child("a"); }},
    };
    for (const auto& [name, look] : lookUps) {
        SCOPED_TRACE(name);
        SceneNode& holder = world.createNode("holder");
        SceneNode& root = deferredRoot(&holder);
        builds = 0;
        journal.clear();
        SceneNode* found = look(root);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(builds, 1);
        EXPECT_NE(root.getComponent<Probe>(), nullptr);
        EXPECT_EQ(journal, (Journal{"built"})) << "nothing wakes while the node is off";
        look(root);
        EXPECT_EQ(builds, 1);
        holder.destroy();
        world.tick(kFrame);
    }
}

TEST_F(DeferredContentTest, DestroyedUnbuiltItNeverBuilds) {
    SceneNode& root = deferredRoot();
    root.destroy();
    world.tick(kFrame);
    EXPECT_EQ(world.findByPath("root"), nullptr);
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
