/*
 * Checks how a screen's JSON text becomes live nodes, and what is reported when the text is wrong.
 * Nearly all cases start from one sample screen, kSound, and change a fragment of it. The text is
 * parsed and then checked as a whole against a registry that knows a single test component, Probe;
 * either step may throw an error naming file, node and field. Builder cases go on to create the
 * nodes in the test world and look at links, clicks, positions and models. The last fixture swaps
 * the model files on disk, which must happen before the screen is built.
 */
#include "content/scenes/ScreenBuilder.h"
#include "content/scenes/ScreenChecks.h"
#include "content/scenes/ScreenFile.h"
#include "content/scenes/ScreenPalette.h"

#include "platform/audio/AudioSource.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelView.h"
#include "platform/render/Primitive.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "support/TestEngine.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace content;

namespace {

// A component with one field and one operation of every kind a screen links.
class Probe : public engine::Component {
public:
    // The name given to a Ref is what its error reports print, so it is kept the same as the
    // field's name in the links table.
    engine::Ref<engine::SceneNode> panel{"panel"};
    engine::Ref<engine::Text> label{"label"};
    std::vector<engine::Ref<engine::SceneNode>> items;
    std::string word;
    std::vector<std::string> words;
    float speed = 0.0f;
    int count = 0;
    bool flag = false;
    glm::vec4 tint{0.0f};
    std::string mood;  // "calm" or "keen"
    // Calls are kept in order, so a test can tell both which operations ran and which came first.
    std::vector<int> calls;  // 0 for poke, the level for pick

    void poke() { calls.push_back(0); }
    void pick(int level) { calls.push_back(level); }

    static const engine::Linkable<Probe> links;
};

// Ties the names used in a screen file to Probe's members. Only panel is required; count accepts 0
// to 9 and mood one of two words. Whether an operation takes an argument follows from its
// signature, so pick needs a whole number and poke refuses one. The order of the operations shows
// in a fault's text, "(poke, pick)".
const engine::Linkable<Probe> Probe::links{
    {engine::field("panel", &Probe::panel, engine::Need::Required), engine::field("label", &Probe::label),
     engine::field("items", &Probe::items), engine::field("word", &Probe::word), engine::field("speed", &Probe::speed),
     engine::field("count", &Probe::count, engine::Need::Optional, engine::Range{0, 9}),
     engine::field("words", &Probe::words), engine::field("flag", &Probe::flag), engine::field("tint", &Probe::tint),
     engine::field("mood", &Probe::mood, engine::Need::Optional, {"calm", "keen"})},
    {engine::operation("poke", &Probe::poke), engine::operation("pick", &Probe::pick)}};

// Built on the first call and shared by every test after that. Probe is the only type added, and
// the unknown-type message lists the registered types, so adding another here changes the text
// expected below.
const engine::ComponentRegistry& probeRegistry() {
    static const engine::ComponentRegistry r = [] {
        engine::ComponentRegistry reg;
        reg.add(Probe::links);
        return reg;
    }();
    return r;
}

// The smallest sound screen; each case below breaks it in one place.
constexpr const char* kSound = R"({
  "scene": "Probe",
  "nodes": [
    {"name": "Canvas", "canvas": {"sortOrder": 2}, "children": [
      {"name": "Panel", "active": false, "rect": {"at": [640, 360], "size": [1280, 720]}, "image": {"color": "panel"},
       "anchor": "top",
       "animator": {"states": [{"name": "Low", "seconds": 0, "offset": [0, -10], "opacity": 0},
                               {"name": "High", "seconds": 0.5, "offset": [0, 0]}],
                    "transitions": [{"from": "Low", "to": "High"}]},
       "children": [
        {"name": "Title", "rect": {"at": [640, 600], "size": [400, 60]}, "text": {"text": "Hi", "size": 32, "align": "left"}},
        {"name": "Go", "rect": {"at": [640, 200], "size": [240, 80]}, "image": {"color": [0.1, 0.2, 0.3, 1]},
         "button": {"clicks": [{"node": "Brain", "component": "Probe", "operation": "pick", "argument": 7},
                               {"node": "Brain", "component": "Probe", "operation": "poke"}]}}
      ]}
    ]},
    {"name": "Brain", "components": [
      {"type": "Probe", "fields": {"panel": "Canvas/Panel", "label": "Canvas/Panel/Title",
                                   "items": ["Canvas", "Canvas/Panel/Go"], "word": "w", "speed": 2.5,
                                   "count": 3, "flag": true, "words": ["a", "b"], "tint": [0.5, 0.25, 1, 1],
                                   "mood": "keen"}}
    ]},
    {"name": "Stage", "place": {"at": [1, 2, 3], "scale": 2, "turn": [0, 90, 0]}, "children": [
      {"name": "Box", "place": {"at": [0, 1, 0]}, "primitive": {"shape": "box", "size": [1, 2, 3], "color": "white"}},
      {"name": "Eye", "camera": {"fieldOfView": 50}},
      {"name": "Radio", "sound": {"clip": "voice", "volume": 0.8}},
      {"name": "Soldier", "place": {"turn": [0, 180, 0]},
       "model": {"name": "soldier", "clip": "Idle", "flourish": "Aim", "tint": [1, 0.5, 0.5, 1]}, "children": [
        {"name": "Stand", "place": {"at": [0, 0.9, 0]}, "primitive": {"shape": "capsule", "size": [0.5, 1.8, 0.5], "color": "white"}}
      ]}
    ]},
    {"name": "Hud", "layer": 2, "rect": {"at": [640, 360], "size": [100, 100]}, "children": [
      {"name": "Model", "place": {"at": [0, 0, 5], "inWorld": true}}
    ]}
  ]
})";

// Replaces only the first match, so a fragment that occurs several times in the text must be long
// enough to pick out the intended one. If it is not there, the expectation reports it, and replace
// then throws std::out_of_range for the npos position, which ends the test.
std::string with(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// Parsing sees one field at a time; checking sees the finished screen, and so can follow paths,
// find duplicates and match clicks to operations. A fault from either step leaves as an exception,
// so a returned screen has passed both.
ScreenData readChecked(const std::string& text) {
    ScreenData s = parseScreen(text, "Probe.json", probeRegistry());
    checkScreen(s, probeRegistry());
    return s;
}

TEST(ScreenFileTest, EachFaultNamesTheNodeTheFieldAndWhatIsWrong) {
    // One edit to the sample and the start of the message it must cause.
    struct Case {
        std::string from, to;
        std::string message;  // "file: field: what"
    };
    // This is the second click in Go's list, so faults made by replacing it are reported at
    // clicks[1].
    const std::string goClick = R"({"node": "Brain", "component": "Probe", "operation": "poke"})";
    // A node is named by its path, except where its own name is at fault: then the message uses
    // its index, as in nodes[1].name. Some edits break several rules at once. Renaming Go to Title
    // also leaves the items link without a target, yet the duplicate name is the fault expected,
    // so the order of the checks is tested too.
    const Case cases[] = {
        // What reading each field sees.
        {R"("type": "Probe")", R"("type": "Prob")",
         "Probe.json: Brain.components[0].type: is \"Prob\", not a component scenes may add (Probe)"},
        {R"("word": "w")", R"("wrod": "w")", "Probe.json: Brain.components[0].fields.wrod: is not a field Probe links"},
        {R"("count": 3)", R"("count": 3.5)", "Probe.json: Brain.components[0].fields.count: is not a whole number"},
        {R"("count": 3)", R"("count": 10)", "Probe.json: Brain.components[0].fields.count: is 10, not in 0..9"},
        {R"(["a", "b"])", R"(["a", 2])", "Probe.json: Brain.components[0].fields.words[1]: is not a string"},
        {R"("seconds": 0.5)", R"("seconds": -1)", "Probe.json: Canvas/Panel.animator.states[1].seconds: is -1, not in 0..60"},
        {R"("transitions": [{"from": "Low", "to": "High"}])", R"("transitions": [{"from": "Low", "to": "Hi"}])",
         "Probe.json: Canvas/Panel.animator.transitions[0].to: is \"Hi\", not a state"},
        {R"({"name": "High", )", R"({"name": "Low", )",
         "Probe.json: Canvas/Panel.animator.states[1].name: is \"Low\", a second state of that name"},
        {R"("flag": true)", R"("flag": 1)", "Probe.json: Brain.components[0].fields.flag: is not true or false"},
        {R"("items": ["Canvas", )", R"("items": [4, )", "Probe.json: Brain.components[0].fields.items[0]: is not a node's path"},
        {R"("size": 32, )", R"("size": 32, "font": 1, )", "Probe.json: Canvas/Panel/Title.text.font: is not a field of this object"},
        {R"("align": "left")", R"("align": "middle")",
         "Probe.json: Canvas/Panel/Title.text.align: is \"middle\", not one of left, centre, right"},
        {R"("color": "panel")", R"("color": "teal")",
         "Probe.json: Canvas/Panel.image.color: is \"teal\", not one of panel, button, warning, field, white"},
        {"[0.1, 0.2, 0.3, 1]", "[0.1, 0.2, 1.3, 1]", "Probe.json: Canvas/Panel/Go.image.color[2]: is 1.3, not in 0..1"},
        {R"("anchor": "top")", R"("anchor": "centre")",
         "Probe.json: Canvas/Panel.anchor: is \"centre\", not one of top, middle, bottom, left, right, top-left, "
         "top-right, bottom-left, bottom-right, fill, cover"},
        {R"("name": "Title")", R"("name": "Ti/tle")", "Probe.json: Canvas/Panel.children[0].name: is \"Ti/tle\": a name holds no '/'"},
        {R"("name": "Brain", )", "", "Probe.json: nodes[1].name: is missing"},
        // What only the whole screen shows.
        {goClick, R"({"node": "Brain", "component": "Probe", "operation": "prod"})",
         "Probe.json: Canvas/Panel/Go.button.clicks[1].operation: is \"prod\", not an operation of Probe (poke, pick)"},
        {goClick, R"({"node": "Brian", "component": "Probe", "operation": "poke"})",
         "Probe.json: Canvas/Panel/Go.button.clicks[1].node: is \"Brian\", not a node of this screen"},
        {goClick, R"({"node": "Canvas", "component": "Probe", "operation": "poke"})",
         "Probe.json: Canvas/Panel/Go.button.clicks[1].component: is \"Probe\", not on Canvas"},
        {goClick, R"({"node": "Brain", "component": "Probe", "operation": "pick"})",
         "Probe.json: Canvas/Panel/Go.button.clicks[1].argument: is missing: pick takes a whole number"},
        {goClick, R"({"node": "Brain", "component": "Probe", "operation": "poke", "argument": 2})",
         "Probe.json: Canvas/Panel/Go.button.clicks[1].argument: is given, but poke takes none"},
        {R"("panel": "Canvas/Panel")", R"("panel": "Canvas/Pane")",
         "Probe.json: Brain.components[0].fields.panel: is \"Canvas/Pane\", not a node of this screen"},
        {R"("label": "Canvas/Panel/Title")", R"("label": "Canvas/Panel/Go")",
         "Probe.json: Brain.components[0].fields.label: is \"Canvas/Panel/Go\", a node without a Text"},
        {R"("items": ["Canvas", "Canvas/Panel/Go"])", R"("items": ["Canvas", "Canvas/Panel/Stop"])",
         "Probe.json: Brain.components[0].fields.items[1]: is \"Canvas/Panel/Stop\", not a node of this screen"},
        {R"("panel": "Canvas/Panel", )", "", "Probe.json: Brain.components[0].fields.panel: is missing: Probe needs it"},
        {R"("name": "Go")", R"("name": "Title")",
         "Probe.json: Canvas/Panel/Title.name: is \"Title\", a second child of Canvas/Panel of that name"},
        {R"("name": "Brain")", R"("name": "Canvas")", "Probe.json: Canvas.name: is \"Canvas\", a second root of that name"},
        {R"("rect": {"at": [640, 600], "size": [400, 60]}, )", "",
         "Probe.json: Canvas/Panel/Title.rect: is missing: what shows or takes presses needs a place"},
        {R"({"type": "Probe", )", R"({"type": "Probe"}, {"type": "Probe", )",
         "Probe.json: Brain.components[1].type: is \"Probe\", a second one on this node"},
        // The stage, colours and chosen words.
        {R"("tint": [0.5, 0.25, 1, 1])", R"("tint": "teal")",
         "Probe.json: Brain.components[0].fields.tint: is \"teal\", not one of panel, button, warning"},
        {R"("mood": "keen")", R"("mood": "sad")", "Probe.json: Brain.components[0].fields.mood: is \"sad\", not one of calm, keen"},
        {R"("layer": 2)", R"("layer": 101)", "Probe.json: Hud.layer: is 101, not in -100..100"},
        {R"("shape": "box")", R"("shape": "cube")",
         "Probe.json: Stage/Box.primitive.shape: is \"cube\", not one of box, sphere, capsule, plane"},
        {R"("fieldOfView": 50)", R"("fieldOfView": 0)", "Probe.json: Stage/Eye.camera.fieldOfView: is 0, not in 1..170"},
        {R"("at": [0, 1, 0])", R"("at": [0, 1])", "Probe.json: Stage/Box.place.at: is not"},
        {R"("clip": "voice", )", "", "Probe.json: Stage/Radio.sound.clip: is missing"},
        {R"("name": "soldier", )", R"("name": "soldjer", )",
         "Probe.json: Stage/Soldier.model.name: is \"soldjer\", not one of the game's models (soldier, "},
        {R"("name": "soldier", "clip")", R"("clip")", "Probe.json: Stage/Soldier.model.name: is missing"},
        {R"("flourish": "Aim", )", R"("flourish": "Aim", "pose": "Aim", )",
         "Probe.json: Stage/Soldier.model.pose: is not a field of this object"},
        {R"("tint": [1, 0.5, 0.5, 1])", R"("tint": [1, 0.5, 2, 1])", "Probe.json: Stage/Soldier.model.tint[2]: is 2, not in 0..1"},
        {R"("place": {"turn": [0, 180, 0]},)", R"("rect": {"at": [0, 0], "size": [1, 1]},)",
         "Probe.json: Stage/Soldier.model: is given beside a rect: a node is on the screen or on the stage"},
        {R"("place": {"turn": [0, 180, 0]},)", R"("primitive": {"shape": "box", "size": [1, 1, 1], "color": "white"},)",
         "Probe.json: Stage/Soldier.model: is given beside a primitive: a model's stand-in is its children"},
        {R"({"name": "Model", "place")", R"({"name": "Model", "rect": {"at": [0, 0], "size": [1, 1]}, "place")",
         "Probe.json: Hud/Model.place: is given beside a rect: a node is on the screen or on the stage"},
        {R"("operation": "poke"}]}}
      ]})", R"("operation": "poke"}]}, "sound": {"clip": "voice"}}
      ]})",
         "Probe.json: Canvas/Panel/Go.sound: is given beside the button's own click: a node plays one sound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            readChecked(with(kSound, c.from, c.to));
            // Reached only when nothing was thrown. The failure is recorded without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "read without complaint";
        } catch (const DataFileError& e) {
            // Only as much of the text as the case gives is compared. This lets an entry stop
            // early, as the one ending in "(soldier, " does, and not depend on the full list of
            // models.
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
            EXPECT_EQ(e.file(), "Probe.json");
        }
    }
}

// Building needs a world to put nodes in, which the engine fixture supplies; the plain
// ScreenFileTest cases only read text.
class ScreenBuilderTest : public testing_support::EngineTest {};

// Every field kind and both operation shapes arrive on the built component.
TEST_F(ScreenBuilderTest, FieldsAndClicksAreBoundByName) {
    const ScreenData s = readChecked(kSound);
    buildScreen(world(), s, probeRegistry());
    engine::SceneNode* brain = world().findByName("Brain");
    ASSERT_NE(brain, nullptr);
    Probe& p = *brain->getComponent<Probe>();
    engine::SceneNode* canvas = world().findByName("Canvas");
    ASSERT_NE(canvas, nullptr);
    // Compares addresses: the link must lead to the very node that was built at that path, not to
    // one that merely has the same name.
    EXPECT_EQ(p.panel.get(), canvas->find("Panel"));
    EXPECT_EQ(p.label.get(), canvas->find("Panel/Title")->getComponent<engine::Text>());
    ASSERT_EQ(p.items.size(), 2u);
    EXPECT_EQ(p.items[0].get(), canvas);
    EXPECT_EQ(p.items[1].get(), canvas->find("Panel/Go"));
    EXPECT_EQ(p.word, "w");
    // Exact comparison works here because 2.5 has an exact float value, as do the parts of the
    // tint below.
    EXPECT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.count, 3);
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p.tint, glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(p.mood, "keen");
    EXPECT_STREQ(p.panel.fieldName(), "panel") << "linking keeps the field's name for its reports";

    // The file has Panel switched off, so Go is not active in the hierarchy until its parent is
    // switched on.
    canvas->find("Panel")->setActive(true);
    canvas->find("Panel/Go")->getComponent<engine::Button>()->click();
    // The first click passes 7 to pick and the second calls poke, which records 0. Running them
    // the other way round would give 0, 7.
    EXPECT_EQ(p.calls, (std::vector<int>{7, 0})) << "the clicks run in the file's order, with the argument";
}

// The stage's nodes sit where their parents put them, a stage under a
// screen's panel in the world's metres; each carries its shape, eye or voice.
TEST_F(ScreenBuilderTest, StageAndLayerPiecesAreBuiltAsWritten) {
    const ScreenData s = readChecked(kSound);
    buildScreen(world(), s, probeRegistry());
    engine::SceneNode& stage = *world().findByName("Stage");
    // Positions that went through a rotation carry rounding errors, so points within a tenth of a
    // millimetre count as equal.
    const auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(stage.position(), {1.0f, 2.0f, 3.0f}));
    // Turned a quarter about y and doubled: its "up one metre" is two metres up.
    const engine::SceneNode& box = *stage.find("Box");
    // Height is 2 for the stage plus 1 times its scale of 2, which gives 4. A turn about y does
    // not move an offset that points straight up, so the turn is checked separately through the
    // stage's forward direction.
    EXPECT_TRUE(near(box.position(), {1.0f, 4.0f, 3.0f})) << box.position().x << " " << box.position().y;
    EXPECT_TRUE(near(stage.forward(), {-1.0f, 0.0f, 0.0f})) << "a quarter turn left faces -x";
    const auto* shape = box.getComponent<engine::Primitive>();
    ASSERT_NE(shape, nullptr);
    // The shape keeps the size written in the file; the stage's scale of 2 is not multiplied into
    // it.
    EXPECT_EQ(shape->size, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(stage.find("Eye")->getComponent<engine::Camera>()->fieldOfView, 50.0f);
    const auto* radio = stage.find("Radio")->getComponent<engine::AudioSource>();
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->clip, "voice");
    EXPECT_FLOAT_EQ(radio->volume, 0.8f);
    // Under a panel 640 pixels across, yet in front of the world's origin.
    EXPECT_TRUE(near(world().findByName("Hud")->find("Model")->position(), {0.0f, 0.0f, 5.0f}));
    // A node's layer number arrives as a component of its own, not as part of its rect.
    EXPECT_EQ(world().findByName("Hud")->getComponent<engine::DrawLayer>()->layer, 2);
}

// A stage model is drawn in place of its stand-in, idles, and plays its
// flourish each time it comes into view, then idles again.
TEST_F(ScreenBuilderTest, AModelReplacesItsStandInAndFlourishesEachTimeItIsShown) {
    // The screen data is a temporary that is gone once this statement ends, so the nodes must not
    // keep references into it. Everything checked below happens after that.
    buildScreen(world(), readChecked(kSound), probeRegistry());
    engine::SceneNode& soldier = *world().findByName("Stage")->find("Soldier");
    const auto* view = soldier.getComponent<engine::ModelView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->model, nullptr);
    EXPECT_EQ(view->tint, glm::vec4(1.0f, 0.5f, 0.5f, 1.0f));
    EXPECT_FALSE(soldier.find("Stand")->activeInHierarchy()) << "the stand-in is put away";
    const auto* animator = soldier.getComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // The animator has to play the rig of the model that is drawn, because the clips are looked up
    // there.
    EXPECT_EQ(animator->rig, view->model->rig);

    frames(2);
    // States are named by their role and not by their clip: the file's "Aim" clip plays in the
    // state called "Flourish".
    EXPECT_EQ(animator->currentState(), "Flourish") << "shown from the start";
    // The time comes from the clip itself, so the test holds if the clip is made longer or
    // shorter; the extra half second leaves room for the return to Idle.
    runSeconds(view->model->rig->findClip("Aim")->duration + 0.5);
    EXPECT_EQ(animator->currentState(), "Idle") << "the flourish plays once";
    // Three more seconds in view show that the flourish does not come round again by itself.
    runSeconds(3.0);
    EXPECT_EQ(animator->currentState(), "Idle");

    soldier.setActive(false);
    // A frame must pass while the soldier is hidden. Switched off and on between two frames, it
    // would never have been out of view during a tick.
    frames(1);
    soldier.setActive(true);
    frames(2);
    EXPECT_EQ(animator->currentState(), "Flourish") << "shown again, it flourishes again";
}

// A data directory of its own, so what one case reads is never reused by the next.
class StageModelFaultTest : public testing_support::EngineTest {
protected:
    // The variable belongs to the whole process, so it is cleared for the tests that follow. This
    // body runs before data_ is destroyed, so the variable never names a directory whose owner is
    // already gone.
    ~StageModelFaultTest() override { unsetenv("FPS_DATA_DIR"); }

    // Puts a single model file in a fresh directory and points the game's data there. Call it
    // before buildScreen. Each call replaces the directory of the call before.
    void useModelFile(const std::string& name, const std::string& bytes) {
        data_ = std::make_unique<testing_support::TempDir>();
        std::filesystem::create_directories(data_->path() / "models");
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before anything can load it.
        std::ofstream(data_->path() / "models" / (name + ".glb"), std::ios::binary) << bytes;
        // The last argument allows overwriting, which the second and later calls within one test
        // depend on.
        setenv("FPS_DATA_DIR", data_->path().c_str(), 1);
    }
    // Reads from the source tree's data directory, fixed at compile time, so a changed
    // FPS_DATA_DIR has no effect on it. A file that cannot be opened gives an empty string.
    std::string committedModel(const std::string& name) {
        std::ifstream in(std::filesystem::path(FPS_SOURCE_DATA_DIR) / "models" / (name + ".glb"), std::ios::binary);
        // Stream buffer iterators copy every byte, whitespace included, which a binary file needs.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The error lines logged since the last call, each let through the end-of-test check.
    std::vector<std::string> errorsLogged() {
        std::vector<std::string> out;
        const auto& lines = logged().lines();
        // The position is kept between calls, so a loop that builds several screens counts only
        // the errors of its current round.
        for (; seen_ < lines.size(); ++seen_)
            if (lines[seen_].level == engine::LogLevel::Error) out.push_back(lines[seen_].text);
        for (const std::string& e : out) expectError(e);
        return out;
    }

    // Owns the directory that FPS_DATA_DIR names, so it must live as long as models may be loaded
    // from it.
    std::unique_ptr<testing_support::TempDir> data_;
    std::size_t seen_ = 0;
};

// A model that does not load leaves the node as it was before models: its
// primitives drawn, the fault in the log naming the file.
TEST_F(StageModelFaultTest, AModelThatDoesNotLoadIsDrawnAsItsStandInWithAnErrorLogged) {
    const std::string whole = committedModel("soldier");
    // Three kinds of bad file: an empty one, a real model cut off halfway, and ten bytes that were
    // never a model. The sizes tell the rounds apart in a failure.
    for (const std::string& bytes : {std::string(), whole.substr(0, whole.size() / 2), std::string("just words")}) {
        SCOPED_TRACE(bytes.size());
        useModelFile("soldier", bytes);
        buildScreen(world(), readChecked(kSound), probeRegistry());
        engine::SceneNode& soldier = *world().findByName("Stage")->find("Soldier");
        frames(2);
        EXPECT_TRUE(soldier.find("Stand")->activeInHierarchy()) << "the stand-in stays";
        EXPECT_NE(soldier.find("Stand")->getComponent<engine::Primitive>(), nullptr);
        const auto* view = soldier.getComponent<engine::ModelView>();
        // Both outcomes are accepted: no view at all, or a view that holds no model.
        EXPECT_TRUE(!view || !view->model) << "nothing drawn for the model";
        const std::vector<std::string> errors = errorsLogged();
        // Exactly one error after two frames also shows that the failure is not logged again each
        // frame.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("soldier.glb"), std::string::npos) << errors[0];
        // The next round builds the same names again, and findByName must not return nodes of this
        // round. The list has to match the sample's four roots; the frame after it gives the
        // removal time to take effect.
        for (const char* root : {"Canvas", "Brain", "Stage", "Hud"}) world().destroy(*world().findByName(root));
        frames(1);
    }
}

// A clip the model lacks is bad content: named in the log, the model holds its pose.
TEST_F(StageModelFaultTest, AClipTheModelLacksIsLoggedByNodeAndTheModelHoldsItsPose) {
    useModelFile("soldier", committedModel("soldier"));
    // The model file itself is sound here and only the clip's name is wrong, so the fault must be
    // reported against the node and not against the file.
    buildScreen(world(), readChecked(with(kSound, R"("flourish": "Aim")", R"("flourish": "Wave")")), probeRegistry());
    frames(2);
    const std::vector<std::string> errors = errorsLogged();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Stage/Soldier.model: the clip \"Wave\" is not one of soldier's; it holds its pose instead");
    const auto* animator = world().findByName("Stage")->find("Soldier")->getComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // The missing flourish does not cost the model its idle clip: the animator goes on in Idle.
    EXPECT_EQ(animator->currentState(), "Idle") << "no flourish to play";
}

// An optional link the file leaves unset reports its name when used.
TEST_F(ScreenBuilderTest, AnUnsetOptionalLinkIsReportedByName) {
    // The label is optional, so the screen still passes both reading and checking without it. The
    // fault appears only when code follows the link.
    const ScreenData s = readChecked(with(kSound, R"("label": "Canvas/Panel/Title",)", ""));
    buildScreen(world(), s, probeRegistry());
    Probe& p = *world().findByName("Brain")->getComponent<Probe>();
    EXPECT_FALSE(p.label);
    try {
        (void)p.label->text;
        ADD_FAILURE() << "an unset link was used without complaint";
    } catch (const engine::ContentError& e) {
        // The word comes from the name given to the Ref in Probe, since the file no longer
        // mentions the field.
        EXPECT_STREQ(e.what(), "label is not set");
    }
}

TEST(ScreenFileTest, PiecesReadAsWritten) {
    const ScreenData s = readChecked(kSound);
    ASSERT_EQ(s.nodes.size(), 4u);
    // Refers into s, as title does below, so s has to stay alive for the whole test.
    const NodeSpec& panel = s.nodes[0].children[0];
    EXPECT_EQ(panel.path, "Canvas/Panel");
    EXPECT_FALSE(panel.active);
    // The colour name is already turned into its palette value while reading, so later steps see
    // only numbers.
    EXPECT_EQ(panel.image->color, palette::kPanel);
    const NodeSpec& title = panel.children[0];
    EXPECT_FALSE(title.rect->takesPresses) << "a bare label lets presses through";
    // Go differs from the title in having a button, and takes presses without the file asking for
    // it.
    EXPECT_TRUE(panel.children[1].rect->takesPresses);
    // The sample gives this text no colour, so this is the default being checked.
    EXPECT_EQ(title.text->color, palette::kText);
    // Held by value on purpose: the screen it is taken from is a temporary, and a reference into
    // its nodes would dangle after this statement.
    const NodeSpec withPresses =
        readChecked(with(kSound, R"("size": [400, 60]})", R"("size": [400, 60], "takesPresses": true})")).nodes[0].children[0].children[0];
    EXPECT_TRUE(withPresses.rect->takesPresses);
}

}  // namespace
