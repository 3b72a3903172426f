/*
 * Queues pointer and key events on a test engine's input and checks which nodes and buttons react.
 * A test lays out rects on a canvas, queues events and then runs a frame, which is when queued
 * events take effect. The outcome is read from string logs: click actions append button names to
 * one, pointer hooks append entries to another. A table-driven test covers a button in different
 * ways and expects the topmost target to get the tap. The other tests pin down drags, two pointers
 * at once, cancelled presses, a node destroyed mid-press and key state.
 */
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "support/TestEngine.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Records the pointer hooks a node receives.
class PointerJournal : public Copyable<PointerJournal> {
public:
    // Keeps just the address of the log, so the vector must stay alive through the last frame that
    // can deliver a pointer event.
    explicit PointerJournal(std::vector<std::string>& out) : out_(&out) {}
    void onPointerDown(const PointerEvent&) override { out_->push_back(node().name() + ".down"); }
    void onDrag(const PointerEvent& e) override {
        // The delta is cut to a whole number so that entries compare as plain text: a move from x
        // 100 to 130 logs "drag 30".
        out_->push_back(node().name() + ".drag " + std::to_string(static_cast<int>(e.delta.x)));
    }
    void onPointerUp(const PointerEvent&) override { out_->push_back(node().name() + ".up"); }

private:
    std::vector<std::string>* out_;
};

// Builds screen-space content and records which buttons were clicked.
struct UiBuilder {
    World& world;
    // Names in the order the click actions ran; tests compare the whole list, so a repeated or
    // extra click shows up too.
    std::vector<std::string> clicks;

    SceneNode& canvas(const std::string& name, int sortOrder = 0) {
        auto& root = world.createNode(name);
        root.addComponent<Canvas>().sortOrder = sortOrder;
        return root;
    }
    // A 100×100 px rect centred on (x, y).
    SceneNode& rect(SceneNode& parent, const std::string& name, float x = 200.0f, float y = 200.0f) {
        auto& n = world.createNode(name, &parent);
        n.setPosition({x, y, 0.0f});
        n.addComponent<UiRect>(glm::vec2(100.0f, 100.0f));
        return n;
    }
    Button& button(SceneNode& parent, const std::string& name, float x = 200.0f, float y = 200.0f) {
        auto& b = rect(parent, name, x, y).addComponent<Button>();
        // The action holds this builder's address and its own copy of the name. The builder must
        // not move or die while the button can be clicked, but the caller's string may go.
        b.onClick.add([this, name] { clicks.push_back(name); });
        return b;
    }
    // Dereferences the lookup without a check, so a node called "Ui" has to exist first; the
    // topmost test creates it before it runs a cover.
    SceneNode& root() { return *world.findByPath("Ui"); }
};

class UiSystemTest : public EngineTest {
protected:
    // Both phases are queued before the one frame, so the press and its release are handled in
    // that order within the same frame.
    void tapAt(glm::vec2 p) {
        world().input().queuePointer(PointerPhase::Down, p);
        world().input().queuePointer(PointerPhase::Up, p);
        frames(1);
    }
    SceneNode& canvas(const std::string& name, int sortOrder = 0) { return builder.canvas(name, sortOrder); }
    SceneNode& rect(SceneNode& parent, const std::string& name, float x = 200.0f, float y = 200.0f) {
        return builder.rect(parent, name, x, y);
    }
    Button& button(SceneNode& parent, const std::string& name, float x = 200.0f, float y = 200.0f) {
        return builder.button(parent, name, x, y);
    }

    // Must stay declared above clicks: members are initialised in declaration order, and clicks
    // binds to a field of this object.
    UiBuilder builder{world(), {}};
    std::vector<std::string>& clicks = builder.clicks;
};

struct CoverCase {
    const char* label;
    std::function<void(UiBuilder&, SceneNode& under)> cover;  // puts something over the button "under"
    const char* clicked;                                         // "" for none
    // GoogleTest finds this by argument-dependent lookup and prints the label for a failing row
    // instead of the raw bytes of the struct.
    friend void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.label; }
};

// Each case builds a canvas with the button "under" and covers it some way.
const CoverCase kCoverCases[] = {
    {"laterSiblingIsOnTop",
     [](UiBuilder& t, SceneNode&) { t.button(t.root(), "over"); }, "over"},
    {"childIsOverItsParent",
     [](UiBuilder& t, SceneNode& under) { t.button(under, "child"); }, "child"},
    {"higherSortOrderCanvasWinsOverLaterOne",
     [](UiBuilder& t, SceneNode&) {
         // "Low" is created after "Ui" but has sort order -1 against 0, so being later does not
         // help it and "under" is clicked.
         t.button(t.canvas("Low", -1), "low");
     },
     "under"},
    {"labelThatTakesNoPressesLetsItThrough",
     [](UiBuilder& t, SceneNode& under) {
         // The child lies over its parent, but with raycastTarget off the press falls through to
         // the button. The next row leaves it on: there the rect takes the press and, having no
         // Button, passes the click up to its parent.
         t.rect(under, "label").getComponent<UiRect>()->raycastTarget = false;
     },
     "under"},
    {"childRectWithoutButtonClicksTheButtonAbove",
     [](UiBuilder& t, SceneNode& under) { t.rect(under, "icon"); }, "under"},
    {"inactiveNodeDoesNotCover",
     [](UiBuilder& t, SceneNode&) { t.button(t.root(), "hidden").node().setActive(false); },
     "under"},
    {"panelBackgroundBlocksWhatIsBelow",
     [](UiBuilder& t, SceneNode&) { t.rect(t.root(), "panel"); }, ""},
    {"buttonThatCannotBeClickedStillCovers",
     [](UiBuilder& t, SceneNode&) { t.button(t.root(), "off").interactable = false; }, ""},
    {"higherLayerStandsOverALaterSibling",
     [](UiBuilder& t, SceneNode& under) {
         // Layer 1 on the earlier sibling beats creation order against "over", which has no
         // DrawLayer.
         under.addComponent<DrawLayer>(1);
         t.button(t.root(), "over");
     },
     "under"},
    {"lowerLayerLaterSiblingStaysUnder",
     [](UiBuilder& t, SceneNode&) { t.button(t.root(), "over").node().addComponent<DrawLayer>(-1); }, "under"},
    {"aLayerOrdersOnlyAmongSiblings",
     [](UiBuilder& t, SceneNode&) {
         // Layer 5 counts inside "Group" alone. "Group" itself has no layer and precedes "over"
         // among the children of "Ui", so "over" wins despite the larger number deeper down.
         auto& group = t.world.createNode("Group", &t.root());
         t.button(group, "deep").node().addComponent<DrawLayer>(5);
         t.button(t.root(), "over");
     },
     "over"},
    {"nothingUnderThePointer",
     [](UiBuilder&, SceneNode& under) { under.setPosition({600.0f, 600.0f, 0.0f}); }, ""},
};

class UiTopmostTest : public UiSystemTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(UiTopmostTest, TapClicksTheTopmostButtonUnderThePointer) {
    auto& ui = canvas("Ui", 0);
    auto& under = button(ui, "under").node();
    // Runs after "under" exists, so a rect that the cover adds to "Ui" is a later sibling of it.
    GetParam().cover(builder, under);
    // Rects are 100 px wide around (200, 200) by default and span 150 to 250 on both axes, so this
    // point is inside them but off centre. The last row moves the button to (600, 600), where it
    // spans 550 to 650 and is missed.
    tapAt({210.0f, 190.0f});
    // An empty name means no click at all, so it becomes an empty list and not a list holding one
    // empty string.
    const std::string expected = GetParam().clicked;
    EXPECT_EQ(clicks, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
}

// The labels end up in the test names, so they must be unique and consist of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Covers, UiTopmostTest, ::testing::ValuesIn(kCoverCases),
                         [](const auto& param) { return std::string(param.param.label); });

// "a" spans x 50 to 150 and "b" 250 to 350, so x 300 has left "a" and lies on "b".
TEST_F(UiSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    auto& ui = canvas("Ui");
    button(ui, "a", 100.0f, 100.0f);
    button(ui, "b", 300.0f, 100.0f);
    world().input().queuePointer(PointerPhase::Down, {100.0f, 100.0f});
    world().input().queuePointer(PointerPhase::Move, {300.0f, 100.0f});
    world().input().queuePointer(PointerPhase::Up, {300.0f, 100.0f});
    frames(1);
    // Neither the button where the press began nor the one where it ended may run its action.
    EXPECT_TRUE(clicks.empty());

    // Sliding off and back on before release still clicks.
    world().input().queuePointer(PointerPhase::Down, {100.0f, 100.0f});
    world().input().queuePointer(PointerPhase::Move, {300.0f, 100.0f});
    // x 110 is within "a" again though not where the press began: what counts is the button under
    // the release, not the exact point.
    world().input().queuePointer(PointerPhase::Move, {110.0f, 100.0f});
    world().input().queuePointer(PointerPhase::Up, {110.0f, 100.0f});
    frames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
}

// Tests two switches one at a time: interactable off, then the component disabled with
// interactable back on. The last tap, with both on, proves that the position was right all along
// and that the switches stopped the earlier taps.
TEST_F(UiSystemTest, ButtonThatCannotBeClickedRunsNoAction) {
    auto& ui = canvas("Ui");
    Button& b = button(ui, "b");
    b.interactable = false;
    tapAt({200.0f, 200.0f});
    b.interactable = true;
    b.setEnabled(false);
    tapAt({200.0f, 200.0f});
    EXPECT_TRUE(clicks.empty());
    b.setEnabled(true);
    tapAt({200.0f, 200.0f});
    EXPECT_EQ(clicks, (std::vector<std::string>{"b"}));
}

TEST_F(UiSystemTest, ActionsCanBeRemovedAndAddedBetweenClicks) {
    auto& ui = canvas("Ui");
    Button& b = button(ui, "b");
    const ClickEvent::Id second = b.onClick.add([this] { clicks.push_back("second"); });
    // Removes another action while the click is still running through the list. "second" was added
    // earlier and has already run by then, so the first tap logs three names and the second tap
    // only "b" and "third".
    b.onClick.add([this, &b, second] {
        clicks.push_back("third");
        b.onClick.remove(second);  // from the next click on
    });
    tapAt({200.0f, 200.0f});
    tapAt({200.0f, 200.0f});
    EXPECT_EQ(clicks, (std::vector<std::string>{"b", "second", "third", "b", "third"}));
    b.onClick.removeAll();
    tapAt({200.0f, 200.0f});
    // The two earlier taps left 3 + 2 entries; the tap after removeAll adds none.
    EXPECT_EQ(clicks.size(), 5u);
}

// The node that took the press keeps receiving events until release. Deltas count from the
// pointer's previous position, also across frames: 100 to 130 gives 30, then 130 to 400 gives 270.
// "other" spans 350 to 450 and logs nothing, although the pointer ends on it.
TEST_F(UiSystemTest, DragsGoToThePressedNodeWhereverThePointerMoves) {
    std::vector<std::string> events;
    auto& ui = canvas("Ui");
    rect(ui, "stick", 100.0f, 100.0f).addComponent<PointerJournal>(events);
    rect(ui, "other", 400.0f, 100.0f).addComponent<PointerJournal>(events);
    world().input().queuePointer(PointerPhase::Down, {100.0f, 100.0f});
    world().input().queuePointer(PointerPhase::Move, {130.0f, 100.0f});
    frames(1);
    world().input().queuePointer(PointerPhase::Move, {400.0f, 100.0f});
    world().input().queuePointer(PointerPhase::Up, {400.0f, 100.0f});
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"stick.down", "stick.drag 30", "stick.drag 270", "stick.up"}));
}

// The last argument of queuePointer tells the pointers apart. Pressed node and previous position
// are kept per pointer: pointer 1 goes from 400 to 410 and logs 10, pointer 0 from 100 to 95 and
// logs -5, in the order queued.
TEST_F(UiSystemTest, TwoPointersPressTwoControlsAtOnce) {
    std::vector<std::string> events;
    auto& ui = canvas("Ui");
    rect(ui, "move", 100.0f, 100.0f).addComponent<PointerJournal>(events);
    rect(ui, "look", 400.0f, 100.0f).addComponent<PointerJournal>(events);
    world().input().queuePointer(PointerPhase::Down, {100.0f, 100.0f}, 0);
    world().input().queuePointer(PointerPhase::Down, {400.0f, 100.0f}, 1);
    world().input().queuePointer(PointerPhase::Move, {410.0f, 100.0f}, 1);
    world().input().queuePointer(PointerPhase::Move, {95.0f, 100.0f}, 0);
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"move.down", "look.down", "look.drag 10", "move.drag -5"}));
}

TEST_F(UiSystemTest, PressedNodeDestroyedMidPressGetsNothingMore) {
    std::vector<std::string> events;
    auto& ui = canvas("Ui");
    auto& target = rect(ui, "target");
    target.addComponent<PointerJournal>(events);
    target.addComponent<Button>().onClick.add([this] { clicks.push_back("target"); });
    world().input().queuePointer(PointerPhase::Down, {200.0f, 200.0f});
    // Gives the press a frame of its own, so the node is already held when it is destroyed.
    frames(1);
    world().destroy(target);
    frames(1);
    world().input().queuePointer(PointerPhase::Move, {210.0f, 200.0f});
    world().input().queuePointer(PointerPhase::Up, {210.0f, 200.0f});
    frames(1);
    // No drag, no up and no click: the press ends silently with its node.
    EXPECT_EQ(events, (std::vector<std::string>{"target.down"}));
    EXPECT_TRUE(clicks.empty());
}

// keyDown reports the press for the frame that took the event, while keyHeld is a state that lasts
// until the key-up is handled.
TEST_F(UiSystemTest, KeyIsDownForOneFrameAndHeldUntilReleased) {
    Input& input = world().input();
    input.queueKeyDown(KeyCode::Alpha7);
    EXPECT_FALSE(input.keyDown(KeyCode::Alpha7));  // queued events wait for the next frame
    frames(1);
    EXPECT_TRUE(input.keyDown(KeyCode::Alpha7));
    EXPECT_TRUE(input.keyHeld(KeyCode::Alpha7));
    EXPECT_FALSE(input.keyDown(KeyCode::E));
    frames(1);
    EXPECT_FALSE(input.keyDown(KeyCode::Alpha7));
    EXPECT_TRUE(input.keyHeld(KeyCode::Alpha7));
    input.queueKeyUp(KeyCode::Alpha7);
    frames(1);
    EXPECT_FALSE(input.keyHeld(KeyCode::Alpha7));
}

TEST_F(UiSystemTest, ACancelledPressLetsGoOfItsNodeAndClicksNothing) {
    std::vector<std::string> events;
    auto& ui = canvas("Ui");
    button(ui, "pause").node().addComponent<PointerJournal>(events);
    Input& input = world().input();
    input.queuePointer(PointerPhase::Down, {200.0f, 200.0f}, 0, true);
    frames(1);
    EXPECT_TRUE(input.pointerPressed());
    input.queuePointer(PointerPhase::Cancel, {200.0f, 200.0f}, 0, true);
    frames(1);
    // A cancel reaches the node as an ordinary up, so a control can let go, but the button's
    // action does not run.
    EXPECT_EQ(events, (std::vector<std::string>{"pause.down", "pause.up"}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(input.pointerPressed());
    // The press is over: a later release of that pointer is nobody's.
    input.queuePointer(PointerPhase::Up, {200.0f, 200.0f}, 0, true);
    frames(1);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(events.size(), 2u);
}

// The second press is queued last in the frame and still does not move the reported position. A
// release updates the position as well, hence (70, 80). pointerPressed turns false although
// pointer 1 was never released, so it follows pointer 0 too.
TEST_F(UiSystemTest, PrimaryPointerPositionFollowsPointerZeroOnly) {
    Input& input = world().input();
    input.queuePointer(PointerPhase::Down, {50.0f, 60.0f}, 0);
    input.queuePointer(PointerPhase::Down, {500.0f, 600.0f}, 1);
    frames(1);
    EXPECT_EQ(input.pointerPosition(), glm::vec2(50.0f, 60.0f));
    EXPECT_TRUE(input.pointerPressed());
    input.queuePointer(PointerPhase::Up, {70.0f, 80.0f}, 0);
    frames(1);
    EXPECT_EQ(input.pointerPosition(), glm::vec2(70.0f, 80.0f));
    EXPECT_FALSE(input.pointerPressed());
}

}  // namespace
