/*
 * Checks how eleven on-screen controls keep a player's chosen place, size and opacity. Each
 * control has an editor component, which a drag moves and which writes the store, and an applier,
 * which puts the level's control where the store says; both also draw the stored size and opacity.
 * The tests queue pointer events or write keys, run frames, then read the nodes and the store
 * back. Keys must be written before the frame that is to show them, and nodes need a frame to
 * start before they can be dragged. Reset, the left-handed preset and pieces that only change
 * sides are covered too.
 */
#include "controls/LayoutControls.h"

#include "controls/HandedSide.h"
#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

using namespace engine;

namespace {

// Each control: its key word and flag, and how to add its editor and applier to a node.
struct Control {
    // The prefix of the control's keys: Fire gives FireX, FireY, FireZ, FireSize and FireOpacity.
    // The tests also use it as a node name, but the components do not depend on that name.
    const char* word;
    // The key whose text "true" makes the stored place count. Size and opacity work without it.
    const char* flag;
    // Whether the applier writes the flag to the log as it applies it; false for the movement
    // stick alone.
    bool applierLogs;
    // Each control has component classes of its own with a differently named field, so both steps
    // are wrapped in functions that take just a node. The component is put on the node and pointed
    // at that same node.
    std::function<void(SceneNode&)> addEditor;
    std::function<void(SceneNode&)> addApplier;
};

// The component classes are deduced from the member pointers: &Fire_Drag::Fire makes Drag the
// Fire_Drag class and says which field to fill.
template <class Drag, class Drop>
Control control(const char* word, const char* flag, bool logs, Ref<SceneNode> Drag::*dragField,
                Ref<SceneNode> Drop::*dropField) {
    return {word, flag, logs, [dragField](SceneNode& n) { (n.addComponent<Drag>().*dragField) = n; },
            [dropField](SceneNode& n) { (n.addComponent<Drop>().*dropField) = n; }};
}

// Built on the first call and shared from then on. The words and flags are the store's keys, so a
// spelling such as Gernade has to stay as it is.
const std::vector<Control>& controls() {
    static const std::vector<Control> all = {
        control("Fire", "Customized1", true, &Fire_Drag::Fire, &Fire_Drop::Fire),
        control("Zoom", "Customized2", true, &Zoom_Drag::Zoom, &Zoom_Drop::Zoom),
        control("GunChange", "Customized3", true, &GunChange_Drag::GunChange, &GunChange_Drop::GunChange),
        control("GunPickup", "Customized4", true, &GunPickup_Drag::GunPickup, &GunPickup_Drop::GunPickup),
        control("GunDrop", "Customized5", true, &GunDrop_Drag::GunDrop, &GunDrop_Drop::GunDrop),
        control("Jump", "Customized6", true, &Jump_Drag::Jump, &Jump_Drop::Jump),
        control("Movement", "Customized7", false, &Movement_Drag::Movement, &Movement_Drop::Movement),
        control("Reload", "Customized8", true, &Reload_Drag::Reload, &Reload_Drop::Reload),
        control("Run", "Customized9", true, &Run_Drag::Run, &Run_Drop::Run),
        control("Crouch", "Customized10", true, &Crouch_Drag::Crouch, &Crouch_Drop::Crouch),
        control("Gernade", "Customized11", true, &Gernade_Drag::Gernade, &Gernade_Drop::Gernade),
    };
    return all;
}

// Far from the places the drags end at, so a control that did not move cannot pass for one that
// did.
constexpr glm::vec3 kScenePlace{900.0f, 500.0f, 0.0f};
// Face and icon differ so that multiplying an opacity can be told from setting it: at 0.5 the face
// must come out at 0.25 and the icon at 0.45.
constexpr float kFaceAlpha = 0.5f;
constexpr float kIconAlpha = 0.9f;
constexpr glm::vec2 kControlSize{100.0f, 100.0f};
// The screen the controls are laid out on, and the centres that keep a
// control of kControlSize whole on it.
constexpr glm::vec2 kScreen{1280.0f, 720.0f};
// Positions are centres, so half a control is kept free at each side: (50, 50) is the lowest place
// and (1230, 670) the highest.
constexpr glm::vec2 kLowest = kControlSize / 2.0f;
constexpr glm::vec2 kHighest = kScreen - kControlSize / 2.0f;

// Builds the nodes under one canvas made on demand, and starts a case over without starting the
// engine again, which lets one test run through all controls and values.
class ControlLayoutTest : public testing_support::EngineTest {
protected:
    // A clean slate per case: no node, no stored key.
    void clearScene() {
        // The order matters. The canvas pointer is dropped with its node, so the next control gets
        // a new canvas; the frame lets the destroy requests take effect; and the store is emptied
        // last, so that anything written during that frame goes too.
        for (SceneNode* root : world().roots()) world().destroy(*root);
        canvas_ = nullptr;
        frames(1);
        store().deleteAll();
    }
    SceneNode& onScreen(const char* name) {
        // The canvas may be missing or already on its way out; in both cases a new one is made, so
        // no control hangs under a dying parent.
        if (!canvas_ || canvas_->destroyRequested()) {
            canvas_ = &world().createNode("Canvas");
            canvas_->addComponent<Canvas>();
        }
        SceneNode& n = world().createNode(name, canvas_);
        // A test that wants another place sets it before adding the editor, applier or side
        // component, so that this place is the one the component finds as the scene's.
        n.setPosition(kScenePlace);
        n.addComponent<UiRect>(kControlSize);
        return n;
    }
    // A control as the level draws one: a translucent face with an icon over it.
    SceneNode& drawnControl(const char* name) {
        SceneNode& n = onScreen(name);
        n.addComponent<Image>(glm::vec4(1.0f, 0.0f, 0.0f, kFaceAlpha));
        SceneNode& icon = world().createNode("Icon", &n);
        icon.setPosition(kScenePlace);
        // The icon lies over the middle of the face and takes no presses itself, so one there
        // reaches the control.
        icon.addComponent<UiRect>(kControlSize * 0.6f).raycastTarget = false;
        icon.addComponent<Image>(glm::vec4(1.0f, 1.0f, 1.0f, kIconAlpha));
        return n;
    }
    // Needs an Image, so it works for nodes from drawnControl and their icons, not for the bare
    // ones from onScreen.
    static float alphaOf(SceneNode& n) { return n.getComponent<Image>()->color.a; }
    static glm::vec2 sizeOf(SceneNode& n) { return n.getComponent<UiRect>()->worldSize(); }
    // Counts whole lines equal to the text in everything captured so far. clearScene does not
    // empty the capture, so a test that loops over controls compares with a count taken before.
    int linesReading(const std::string& text) const {
        const auto& lines = capture_->lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; }));
    }
    // A press on the node's centre dragged to `to`, let go there.
    void drag(glm::vec2 from, glm::vec2 to) {
        // All three events fall into one frame, so the whole drag has to be carried out from the
        // queue, with no frame in between to see the pointer held.
        engine_->input().queuePointer(PointerPhase::Down, from);
        engine_->input().queuePointer(PointerPhase::Move, to);
        engine_->input().queuePointer(PointerPhase::Up, to);
        frames(1);
    }

    // Borrowed from the world, and null until the first control is made.
    SceneNode* canvas_ = nullptr;
};

TEST_F(ControlLayoutTest, ADragStoresThePointerAndTheFlagOfItsControlOnly) {
    for (const Control& c : controls()) {
        SCOPED_TRACE(c.word);
        clearScene();
        SceneNode& editor = onScreen(c.word);
        c.addEditor(editor);
        // The editor gets a frame to start before the press comes.
        frames(1);
        drag({kScenePlace.x, kScenePlace.y}, {300.0f, 200.0f});

        const std::string w = c.word;
        EXPECT_EQ(store().getString(c.flag), "true");
        // The default of -1 tells a missing key from a stored value, which matters most for Z,
        // whose expected value is 0.
        EXPECT_FLOAT_EQ(store().getFloat(w + "X", -1.0f), 300.0f);
        EXPECT_FLOAT_EQ(store().getFloat(w + "Y", -1.0f), 200.0f);
        EXPECT_FLOAT_EQ(store().getFloat(w + "Z", -1.0f), 0.0f);
        EXPECT_EQ(editor.position(), glm::vec3(300.0f, 200.0f, 0.0f));
        // Four keys and nothing more: no other control is touched.
        EXPECT_EQ(store().entries().size(), 4u);
        EXPECT_EQ(linesReading("true"), 0) << "editors write no log lines";
    }
}

TEST_F(ControlLayoutTest, AnApplierPinsItsControlOnlyForTheExactFlagTrue) {
    struct Case {
        const char* flag;  // nullptr: absent
        bool withCoordinates;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {nullptr, true, kScenePlace},
        {"True", true, kScenePlace},
        {"true ", true, kScenePlace},
        {"true", true, {300.0f, 200.0f, 0.0f}},
        // Absent coordinates read 0: the bottom-left corner, the control kept whole on screen.
        {"true", false, {kControlSize.x / 2.0f, kControlSize.y / 2.0f, 0.0f}},
    };
    for (const Control& c : controls()) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(c.word) + " flag " + (k.flag ? k.flag : "(absent)"));
            clearScene();
            const std::string w = c.word;
            // An absent flag is a key never written, not an empty text. Neither a capital letter
            // nor a trailing space is forgiven: "True" and "true " leave the control at its
            // scene's place although coordinates are stored.
            if (k.flag) store().setString(c.flag, k.flag);
            if (k.withCoordinates) {
                store().setFloat(w + "X", 300.0f);
                store().setFloat(w + "Y", 200.0f);
                store().setFloat(w + "Z", 0.0f);
            }
            SceneNode& real = onScreen(c.word);
            c.addApplier(real);
            frames(1);
            EXPECT_EQ(real.position(), k.expected);
        }
    }
}

TEST_F(ControlLayoutTest, CustomizedAppliersLogTheFlagEveryFrameExceptTheStick) {
    for (const Control& c : controls()) {
        SCOPED_TRACE(c.word);
        clearScene();
        store().setString(c.flag, "true");
        c.addApplier(onScreen(c.word));
        // The lines of the controls before are still in the capture, so only the difference
        // counts. The first frame gives two lines and the other two one each, which makes 4.
        const int before = linesReading("true");
        frames(3);  // start and two more frames: start and update both apply
        EXPECT_EQ(linesReading("true") - before, c.applierLogs ? 4 : 0);
        // A line per frame is a diagnostic: a plain run does not print it.
        for (const LogLine& l : capture_->lines()) {
            if (l.text == "true") {
                EXPECT_EQ(l.level, LogLevel::Debug);
            }
        }
    }
}

TEST_F(ControlLayoutTest, ADragReachesTheOtherComponentsOfTheControlOnTheNextFrame) {
    // The nodes are named differently on purpose: the two components find each other through the
    // Fire keys in the store, not through names.
    SceneNode& editor = onScreen("FireEditor");
    editor.addComponent<Fire_Drag>().Fire = editor;
    SceneNode& real = onScreen("FireInTheLevel");
    real.setPosition({100.0f, 600.0f, 0.0f});  // elsewhere: the press lands on the editor
    real.addComponent<Fire_Drop>().Fire = real;
    frames(1);
    drag({kScenePlace.x, kScenePlace.y}, {300.0f, 200.0f});
    // The applier may have had its turn before the drag was handled in the same frame, so it gets
    // one more to read the new place.
    frames(1);
    EXPECT_EQ(real.position(), glm::vec3(300.0f, 200.0f, 0.0f));
}

TEST_F(ControlLayoutTest, AStoredPlaceIsUsedOnlyAsFarAsItIsFiniteAndOnScreen) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        glm::vec3 stored;
        glm::vec3 shown;
    };
    // Each axis is judged alone: x not a number with y at 200 shows (900, 200), the scene's x and
    // the stored y. Infinity counts as no value and falls back to the scene, while 1e30 is finite
    // and is held to the edge at 1230 and 670.
    const Case cases[] = {
        {"inside", {300.0f, 200.0f, 0.0f}, {300.0f, 200.0f, 0.0f}},
        {"x not a number", {nan, 200.0f, 0.0f}, {kScenePlace.x, 200.0f, 0.0f}},
        {"y not a number", {300.0f, nan, 0.0f}, {300.0f, kScenePlace.y, 0.0f}},
        {"z not a number", {300.0f, 200.0f, nan}, {300.0f, 200.0f, kScenePlace.z}},
        {"x infinite", {inf, 200.0f, 0.0f}, {kScenePlace.x, 200.0f, 0.0f}},
        {"y minus infinite", {300.0f, -inf, 0.0f}, {300.0f, kScenePlace.y, 0.0f}},
        {"all not numbers", {nan, nan, nan}, kScenePlace},
        {"far right and up", {1e30f, 1e30f, 0.0f}, {kHighest.x, kHighest.y, 0.0f}},
        {"far left and down", {-5000.0f, -5000.0f, 0.0f}, {kLowest.x, kLowest.y, 0.0f}},
        {"the bottom-left pixel", {0.0f, 0.0f, 0.0f}, {kLowest.x, kLowest.y, 0.0f}},
        {"the top-right pixel", {kScreen.x, kScreen.y, 0.0f}, {kHighest.x, kHighest.y, 0.0f}},
        {"just whole", {kLowest.x, kHighest.y, 0.0f}, {kLowest.x, kHighest.y, 0.0f}},
    };
    for (const Control& c : controls()) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(c.word) + ": " + k.name);
            // Editor and applier each get a cleared scene, so one cannot pass on what the other
            // left behind.
            for (bool editor : {false, true}) {
                clearScene();
                const std::string w = c.word;
                store().setString(c.flag, "true");
                store().setFloat(w + "X", k.stored.x);
                store().setFloat(w + "Y", k.stored.y);
                store().setFloat(w + "Z", k.stored.z);
                SceneNode& n = onScreen(c.word);
                (editor ? c.addEditor : c.addApplier)(n);
                // The second frame shows that applying the place again does not shift it.
                frames(2);
                EXPECT_EQ(n.position(), k.shown) << (editor ? "editor" : "applier");
                // The value stays as written: only its use is bounded.
                EXPECT_EQ(std::bit_cast<std::uint32_t>(store().getFloat(w + "X")),
                          std::bit_cast<std::uint32_t>(k.stored.x));
            }
        }
    }
}

TEST_F(ControlLayoutTest, AControlStoredAtNotANumberCanBeDraggedBack) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With the flag on and both coordinates unusable, the control stays at its scene's place, and
    // that is where the press below has to find it.
    store().setString("Customized1", "true");
    store().setFloat("FireX", nan);
    store().setFloat("FireY", nan);
    SceneNode& editor = onScreen("Fire");
    editor.addComponent<Fire_Drag>().Fire = editor;
    frames(1);
    drag({kScenePlace.x, kScenePlace.y}, {300.0f, 200.0f});
    EXPECT_EQ(editor.position(), glm::vec3(300.0f, 200.0f, 0.0f));
    // Also proves that the bad value was overwritten, since not a number compares equal to
    // nothing, itself included.
    EXPECT_EQ(store().getFloat("FireX"), 300.0f);
}

TEST_F(ControlLayoutTest, ADragToTheEdgeStoresAndShowsTheControlWhole) {
    SceneNode& editor = onScreen("Fire");
    editor.addComponent<Fire_Drag>().Fire = editor;
    frames(1);
    // Dropped at (1279, 0), a control 100 wide must end at (1230, 50). A drag stores the bounded
    // place, while an out-of-range value already in the store is left as written.
    drag({kScenePlace.x, kScenePlace.y}, {kScreen.x - 1.0f, 0.0f});
    frames(1);
    const glm::vec3 whole{kHighest.x, kLowest.y, 0.0f};
    EXPECT_EQ(editor.position(), whole);
    EXPECT_EQ(glm::vec3(store().getFloat("FireX"), store().getFloat("FireY"), store().getFloat("FireZ")), whole);
}

// Two fingers: one holds another control, the other drags Fire. Each drag
// follows its own finger, whichever of them is the primary pointer.
TEST_F(ControlLayoutTest, EachDragFollowsItsOwnFinger) {
    for (int dragging : {0, 1}) {
        SCOPED_TRACE(dragging == 0 ? "Fire dragged by the primary pointer" : "Fire dragged by the second finger");
        clearScene();
        SceneNode& fire = onScreen("Fire");
        fire.addComponent<Fire_Drag>().Fire = fire;
        SceneNode& stick = onScreen("Movement");
        stick.setPosition({200.0f, 150.0f, 0.0f});
        stick.addComponent<Movement_Drag>().Movement = stick;
        frames(1);
        // The pointers are 0 and 1, so the holding finger is whichever one does not drag.
        const int holding = 1 - dragging;
        Input& input = engine_->input();
        input.queuePointer(PointerPhase::Down, {200.0f, 150.0f}, holding);
        input.queuePointer(PointerPhase::Down, {kScenePlace.x, kScenePlace.y}, dragging);
        frames(1);
        // Both fingers move in the same frame and in the opposite order to their presses. A drag
        // that read the primary pointer or the latest event would put Fire and the stick in the
        // same spot.
        input.queuePointer(PointerPhase::Move, {700.0f, 400.0f}, dragging);
        input.queuePointer(PointerPhase::Move, {250.0f, 180.0f}, holding);
        frames(1);
        input.queuePointer(PointerPhase::Up, {700.0f, 400.0f}, dragging);
        input.queuePointer(PointerPhase::Up, {250.0f, 180.0f}, holding);
        frames(1);
        EXPECT_EQ(fire.position(), glm::vec3(700.0f, 400.0f, 0.0f));
        EXPECT_EQ(store().getFloat("FireX"), 700.0f);
        EXPECT_EQ(store().getFloat("FireY"), 400.0f);
        // The holding finger moved as well, from (200, 150) to (250, 180), so the stick must show
        // and store its own finger's place.
        EXPECT_EQ(stick.position(), glm::vec3(250.0f, 180.0f, 0.0f));
        EXPECT_EQ(store().getFloat("MovementX"), 250.0f);
    }
}

TEST_F(ControlLayoutTest, ResetLayoutRemovesEveryLayoutKeyAndPutsTheControlsBack) {
    // The score stands for the rest of the player's save and must outlive the reset; leftHanded
    // belongs to the layout and must go.
    store().setInt("score", 5000);
    store().setInt("leftHanded", 1);
    std::vector<SceneNode*> nodes;
    // Values are stored before the nodes exist, so the first frame pins and resizes the controls
    // and the reset has something to undo. Editor and applier are added in turn, which makes the
    // last node an applier, the one hidden below.
    for (const Control& c : controls()) {
        const std::string w = c.word;
        store().setString(c.flag, "true");
        store().setFloat(w + "X", 300.0f);
        store().setFloat(w + "Y", 200.0f);
        store().setFloat(w + "Z", 0.0f);
        store().setFloat(w + "Size", 1.5f);
        store().setFloat(w + "Opacity", 0.4f);
        SceneNode& editor = drawnControl(c.word);
        c.addEditor(editor);
        SceneNode& real = drawnControl(c.word);
        c.addApplier(real);
        nodes.push_back(&editor);
        nodes.push_back(&real);
    }
    // The level's controls are hidden while its editor is open.
    nodes.back()->setActive(false);
    frames(1);

    control_layout::resetLayout(world());
    for (const Control& c : controls()) {
        const std::string w = c.word;
        for (const std::string& key : {std::string(c.flag), w + "X", w + "Y", w + "Z", w + "Size", w + "Opacity"}) {
            EXPECT_FALSE(store().hasKey(key)) << key;
        }
    }
    EXPECT_FALSE(store().hasKey("leftHanded"));
    EXPECT_EQ(store().getInt("score"), 5000) << "nothing but the layout goes";
    // At once, the hidden control too: it shows its scene's look when it is shown again.
    for (SceneNode* n : nodes) {
        EXPECT_EQ(sizeOf(*n), kControlSize) << n->name();
        EXPECT_FLOAT_EQ(alphaOf(*n), kFaceAlpha) << n->name();
        EXPECT_FLOAT_EQ(alphaOf(*n->find("Icon")), kIconAlpha) << n->name();
    }
    // The places are checked with the last control shown again and after two frames, so an applier
    // that still held the old place would have moved its node back.
    nodes.back()->setActive(true);
    frames(2);
    for (SceneNode* n : nodes) EXPECT_EQ(n->position(), kScenePlace) << n->name();
    ASSERT_TRUE(store().flush());
    // Looks at what was saved and not just at the values in memory: the score is the one entry
    // left, so the removed keys do not return with the next load.
    EXPECT_EQ(store().savedEntries()->size(), 1u);
}

TEST_F(ControlLayoutTest, AStoredLookIsDrawnHeldToItsRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Multiples of what the scene gave: sizes 0.6 to 1.6, opacities 0.3 to 1,
    // absent or not a finite number as the scene has it.
    struct Case {
        const char* name;
        std::optional<float> size;
        std::optional<float> opacity;
        float drawnSize;
        float drawnOpacity;
    };
    // Finite values are held to the range, so 9 is drawn as 1.6 and an opacity of 0 as 0.3, still
    // visible. Infinity is not taken as a very large number: like not a number it gives 1.0, the
    // scene's own look.
    const Case cases[] = {
        {"a save from before the look keys", std::nullopt, std::nullopt, 1.0f, 1.0f},
        {"chosen", 1.4f, 0.5f, 1.4f, 0.5f},
        {"the small and faint ends", 0.6f, 0.3f, 0.6f, 0.3f},
        {"the large and solid ends", 1.6f, 1.0f, 1.6f, 1.0f},
        {"too large, more than solid", 9.0f, 3.0f, 1.6f, 1.0f},
        {"too small, invisible", 0.1f, 0.0f, 0.6f, 0.3f},
        {"negative", -2.0f, -1.0f, 0.6f, 0.3f},
        {"not numbers", nan, nan, 1.0f, 1.0f},
        {"infinite", inf, -inf, 1.0f, 1.0f},
    };
    for (const Control& c : controls()) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(c.word) + ": " + k.name);
            for (bool editor : {false, true}) {
                clearScene();
                const std::string w = c.word;
                // An empty optional writes no key, as in a save that never held one.
                if (k.size) store().setFloat(w + "Size", *k.size);
                if (k.opacity) store().setFloat(w + "Opacity", *k.opacity);
                SceneNode& n = drawnControl(c.word);
                (editor ? c.addEditor : c.addApplier)(n);
                frames(2);
                const char* who = editor ? "editor" : "applier";
                // With a size of 1.6 the control measures 160 and its icon 96; with an opacity of
                // 0.3 the face has alpha 0.15 and the icon 0.27. Size and opacity thus reach the
                // child in the same proportion as the control.
                EXPECT_NEAR(sizeOf(n).x, kControlSize.x * k.drawnSize, 1e-3f) << who;
                EXPECT_NEAR(sizeOf(n).y, kControlSize.y * k.drawnSize, 1e-3f) << who;
                EXPECT_NEAR(sizeOf(*n.find("Icon")).x, kControlSize.x * 0.6f * k.drawnSize, 1e-3f) << who;
                EXPECT_NEAR(alphaOf(n), kFaceAlpha * k.drawnOpacity, 1e-6f) << who;
                EXPECT_NEAR(alphaOf(*n.find("Icon")), kIconAlpha * k.drawnOpacity, 1e-6f) << who;
                // No flag is stored, and at this place even the largest size, 160, is whole on the
                // screen, so nothing has a reason to move it.
                EXPECT_EQ(n.position(), kScenePlace) << who << ": a look alone does not move it";
                if (k.size) {
                    // Compared bit by bit, because a stored not a number would be unequal to
                    // itself as a float.
                    EXPECT_EQ(std::bit_cast<std::uint32_t>(store().getFloat(w + "Size")),
                              std::bit_cast<std::uint32_t>(*k.size))
                        << "the value stays as written";
                }
            }
        }
    }
}

TEST_F(ControlLayoutTest, ALookChangeReachesEveryComponentOfTheControlOnTheNextFrame) {
    SceneNode& editor = drawnControl("FireEditor");
    editor.addComponent<Fire_Drag>().Fire = editor;
    SceneNode& real = drawnControl("FireInTheLevel");
    real.addComponent<Fire_Drop>().Fire = real;
    frames(1);
    // No flag is needed for a look. The values are written straight to the store, so both
    // components must notice the change there, not be told by a drag.
    store().setFloat("FireSize", 1.5f);
    store().setFloat("FireOpacity", 0.5f);
    frames(1);
    for (SceneNode* n : {&editor, &real}) {
        EXPECT_NEAR(sizeOf(*n).x, 150.0f, 1e-3f) << n->name();
        EXPECT_NEAR(alphaOf(*n), kFaceAlpha * 0.5f, 1e-6f) << n->name();
    }
    // With the keys gone both must return to 100 and 0.5. That works only if the look is worked
    // out from the scene's values; multiplying what is currently drawn would leave the control at
    // 150 or grow it frame by frame.
    store().deleteKey("FireSize");
    store().deleteKey("FireOpacity");
    frames(1);
    for (SceneNode* n : {&editor, &real}) {
        EXPECT_NEAR(sizeOf(*n).x, kControlSize.x, 1e-3f) << n->name();
        EXPECT_NEAR(alphaOf(*n), kFaceAlpha, 1e-6f) << n->name();
    }
}

// Through the engine's pointer path: a press just inside the drawn edge of a
// resized control clicks it, one just outside does not, on all four sides.
TEST_F(ControlLayoutTest, APressLandsOnAResizedControlExactlyAsFarAsItIsDrawn) {
    const glm::vec2 sides[] = {{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
    for (float size : {0.6f, 1.0f, 1.6f}) {
        SCOPED_TRACE(size);
        clearScene();
        store().setFloat("ZoomSize", size);
        SceneNode& zoom = drawnControl("Zoom");
        zoom.addComponent<Zoom_Drop>().Zoom = zoom;
        int clicks = 0;
        zoom.addComponent<Button>().onClick.add([&clicks] { ++clicks; });
        frames(1);
        // Half the drawn width is 30, 50 or 80 pixels for the three sizes. The presses go one
        // pixel to either side of it, at 79 and 81 for the largest, so a press area left at the
        // scene's size fails for both other sizes.
        const float half = kControlSize.x * size / 2.0f;
        EXPECT_NEAR(sizeOf(zoom).x / 2.0f, half, 1e-3f) << "drawn";
        const glm::vec2 centre(kScenePlace);
        for (glm::vec2 side : sides) {
            for (float off : {half - 1.0f, half + 1.0f}) {
                // The counter runs on through the sides, so each press is judged by the
                // difference: one click inside the edge, none outside.
                const int before = clicks;
                const glm::vec2 at = centre + side * off;
                engine_->input().queuePointer(PointerPhase::Down, at);
                engine_->input().queuePointer(PointerPhase::Up, at);
                frames(1);
                EXPECT_EQ(clicks - before, off < half ? 1 : 0) << at.x << ", " << at.y;
            }
        }
    }
}

TEST_F(ControlLayoutTest, AControlEnlargedAtTheScreensEdgeIsKeptWholeAndReturnsWhenItFits) {
    // Whole at its scene's size, with its right edge on the screen's.
    const glm::vec3 authored{kScreen.x - kControlSize.x / 2.0f, 300.0f, 0.0f};
    SceneNode& crouch = drawnControl("Crouch");
    crouch.setPosition(authored);
    crouch.addComponent<Crouch_Drop>().Crouch = crouch;
    frames(1);
    EXPECT_EQ(crouch.position(), authored);
    store().setFloat("CrouchSize", 1.6f);
    frames(1);
    // At 1.6 the control is 160 wide and its half 80, so its centre has to move from 1230 to 1200
    // to stay whole.
    EXPECT_EQ(crouch.position(), glm::vec3(kScreen.x - kControlSize.x * 1.6f / 2.0f, 300.0f, 0.0f));
    // Back at its scene's size it must return to 1230, so the authored place has to be remembered
    // apart from the shifted one.
    store().setFloat("CrouchSize", 1.0f);
    frames(1);
    EXPECT_EQ(crouch.position(), authored);
    EXPECT_FALSE(store().hasKey("Customized10")) << "keeping it whole is no drag";
}

TEST_F(ControlLayoutTest, TheLeftHandedPresetMirrorsEveryControlAndASecondPressReturnsTheScenesLayout) {
    // A look of its own on one control shows later that the preset leaves it alone, and that a
    // resized control is mirrored as well.
    store().setFloat("FireSize", 1.4f);
    std::vector<std::pair<SceneNode*, glm::vec3>> placed;
    // The controls stand at 100, 200 and so on to 1100, which mirrors to 1180 down to 180. None is
    // on the middle line at 640, where mirroring would not show, and all stay whole on both sides,
    // Fire at 1.4 included, so no edge rule changes the numbers.
    float x = 100.0f;
    for (const Control& c : controls()) {
        const glm::vec3 at{x, 300.0f, 0.0f};
        x += 100.0f;
        SceneNode& editor = drawnControl(c.word);
        editor.setPosition(at);
        c.addEditor(editor);
        SceneNode& real = drawnControl(c.word);
        real.setPosition(at);
        c.addApplier(real);
        placed.emplace_back(&editor, at);
        placed.emplace_back(&real, at);
    }
    placed.back().first->setActive(false);  // the level's hidden while its editor is open
    frames(1);
    // Only x changes: a control at 100 goes to 1280 - 100 = 1180.
    const auto mirror = [](glm::vec3 p) { return glm::vec3(kScreen.x - p.x, p.y, p.z); };

    // The preset is stored as if each control had been dragged to its mirrored place, with flag
    // and coordinates, and the nodes move within the call, the hidden one too.
    control_layout::toggleLeftHanded(world());
    EXPECT_EQ(store().getInt("leftHanded"), 1);
    // Starts the row again, since the loop works out each control's first place by counting.
    x = 100.0f;
    for (const Control& c : controls()) {
        SCOPED_TRACE(c.word);
        const std::string w = c.word;
        EXPECT_EQ(store().getString(c.flag), "true");
        EXPECT_FLOAT_EQ(store().getFloat(w + "X"), kScreen.x - x);
        EXPECT_FLOAT_EQ(store().getFloat(w + "Y"), 300.0f);
        EXPECT_FLOAT_EQ(store().getFloat(w + "Z"), 0.0f);
        x += 100.0f;
    }
    for (auto [n, at] : placed) EXPECT_EQ(n->position(), mirror(at)) << n->name() << " at once";
    placed.back().first->setActive(true);
    frames(2);
    for (auto [n, at] : placed) EXPECT_EQ(n->position(), mirror(at)) << n->name();

    control_layout::toggleLeftHanded(world());
    // The second press stores 0 and does not remove the key; the default of -1 tells the two
    // apart. The places, by contrast, are removed, so the controls fall back on their scene's
    // layout.
    EXPECT_EQ(store().getInt("leftHanded", -1), 0);
    for (const Control& c : controls()) {
        const std::string w = c.word;
        for (const std::string& key : {std::string(c.flag), w + "X", w + "Y", w + "Z"}) {
            EXPECT_FALSE(store().hasKey(key)) << key;
        }
    }
    EXPECT_FLOAT_EQ(store().getFloat("FireSize"), 1.4f) << "the look is not the preset's";
    frames(2);
    for (auto [n, at] : placed) EXPECT_EQ(n->position(), at) << n->name();

    // Mirrored again, then reset: right-handed, and the preset forgotten.
    control_layout::toggleLeftHanded(world());
    // Unlike a second press, the reset removes the preset's key altogether, so the store no longer
    // says which hand was chosen.
    control_layout::resetLayout(world());
    frames(1);
    EXPECT_FALSE(store().hasKey("leftHanded"));
    for (auto [n, at] : placed) EXPECT_EQ(n->position(), at) << n->name();
}

TEST_F(ControlLayoutTest, AHandedPieceChangesSidesWithThePreset) {
    const glm::vec3 authored{80.0f, 160.0f, 0.0f};
    const glm::vec3 mirrored{kScreen.x - 80.0f, 160.0f, 0.0f};
    SceneNode& health = onScreen("HealthButton");
    health.setPosition(authored);
    // This component has no key word, flag or stored coordinates; it follows the preset's key
    // alone.
    health.addComponent<HandedSide>();
    frames(1);
    EXPECT_EQ(health.position(), authored);
    // The preset's key as the store may hold it; on only for exactly 1.
    struct Step {
        std::optional<int> leftHanded;
        glm::vec3 at;
    };
    // Each value that switches the preset off comes after a mirrored step, so the way back is
    // really seen. The repeated 1 shows that a piece already at 1200 is not mirrored back to 80.
    const Step steps[] = {{1, mirrored}, {1, mirrored}, {2, authored}, {1, mirrored}, {0, authored},
                          {1, mirrored}, {std::nullopt, authored}};
    for (const Step& step : steps) {
        if (step.leftHanded) store().setInt("leftHanded", *step.leftHanded);
        else store().deleteKey("leftHanded");
        frames(1);
        // In the message -1 stands for an absent key.
        EXPECT_EQ(health.position(), step.at) << (step.leftHanded ? *step.leftHanded : -1);
    }
    // A level started left-handed has it on the left from its first frame.
    store().setInt("leftHanded", 1);
    // Made when the key already holds 1, so no change of the preset is there to set it off; it has
    // to read the key as it starts.
    SceneNode& later = onScreen("GrenadeCount");
    later.setPosition(authored);
    later.addComponent<HandedSide>();
    frames(1);
    EXPECT_EQ(later.position(), mirrored);
}

}  // namespace
