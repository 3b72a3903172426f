#include "controls/LayoutControls.h"

#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/UiRect.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace engine;

namespace {

// Each control: its key word and flag, and how to add its editor and applier to a node.
struct Control {
    const char* word;
    const char* flag;
    bool applierLogs;
    std::function<void(SceneNode&)> addEditor;
    std::function<void(SceneNode&)> addApplier;
};

template <class Drag, class Drop>
Control control(const char* word, const char* flag, bool logs, Ref<SceneNode> Drag::*dragField,
                Ref<SceneNode> Drop::*dropField) {
    return {word, flag, logs, [dragField](SceneNode& n) { (n.addComponent<Drag>().*dragField) = n; },
            [dropField](SceneNode& n) { (n.addComponent<Drop>().*dropField) = n; }};
}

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

constexpr glm::vec3 kScenePlace{900.0f, 500.0f, 0.0f};

class ControlLayoutTest : public testing_support::EngineTest {
protected:
    // A clean slate per case: no node, no stored key.
    void clearScene() {
        for (SceneNode* root : world().roots()) world().destroy(*root);
        canvas_ = nullptr;
        frames(1);
        store().deleteAll();
    }
    SceneNode& onScreen(const char* name) {
        if (!canvas_ || canvas_->destroyRequested()) {
            canvas_ = &world().createNode("Canvas");
            canvas_->addComponent<Canvas>();
        }
        SceneNode& n = world().createNode(name, canvas_);
        n.setPosition(kScenePlace);
        n.addComponent<UiRect>(glm::vec2(100.0f, 100.0f));
        return n;
    }
    int linesReading(const std::string& text) const {
        const auto& lines = capture_->lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; }));
    }
    // A press on the node's centre dragged to `to`, let go there.
    void drag(glm::vec2 from, glm::vec2 to) {
        engine_->input().queuePointer(PointerPhase::Down, from);
        engine_->input().queuePointer(PointerPhase::Move, to);
        engine_->input().queuePointer(PointerPhase::Up, to);
        frames(1);
    }

    SceneNode* canvas_ = nullptr;
};

TEST_F(ControlLayoutTest, ADragStoresThePointerAndTheFlagOfItsControlOnly) {
    for (const Control& c : controls()) {
        SCOPED_TRACE(c.word);
        clearScene();
        SceneNode& editor = onScreen(c.word);
        c.addEditor(editor);
        frames(1);
        drag({kScenePlace.x, kScenePlace.y}, {300.0f, 200.0f});

        const std::string w = c.word;
        EXPECT_EQ(store().getString(c.flag), "true");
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
        {"true", false, {0.0f, 0.0f, 0.0f}},  // the bottom-left corner
    };
    for (const Control& c : controls()) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(c.word) + " flag " + (k.flag ? k.flag : "(absent)"));
            clearScene();
            const std::string w = c.word;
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
        const int before = linesReading("true");
        frames(3);  // start and two more frames: start and update both apply
        EXPECT_EQ(linesReading("true") - before, c.applierLogs ? 4 : 0);
    }
}

TEST_F(ControlLayoutTest, ADragReachesTheOtherComponentsOfTheControlOnTheNextFrame) {
    SceneNode& editor = onScreen("FireEditor");
    editor.addComponent<Fire_Drag>().Fire = editor;
    SceneNode& real = onScreen("FireInTheLevel");
    real.setPosition({100.0f, 600.0f, 0.0f});  // elsewhere: the press lands on the editor
    real.addComponent<Fire_Drop>().Fire = real;
    frames(1);
    drag({kScenePlace.x, kScenePlace.y}, {300.0f, 200.0f});
    frames(1);
    EXPECT_EQ(real.position(), glm::vec3(300.0f, 200.0f, 0.0f));
}

}  // namespace
