/*
 * Checks a gate that asks for the sum of two small numbers before letting the player on. The
 * fixture registers a scene with a question panel, a panel for wrong answers and the gate joining
 * them; tests load it, type into the field and call the gate directly. A right answer is stored
 * and leads to the next scene, and a later start then skips the question. Clock and store must be
 * set up before loading, as the gate draws its numbers and decides what to show while starting.
 */
#include "frontend/CheckControl.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

namespace {

TEST(CheckControlParse, ReadsWholeNumbersLikeAPlayerTypesThem) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Blanks around a number and a single sign are accepted; anything else beside the digits gives
    // no value. The limits are those of int: 2147483647 is read, one more is not, and -2147483648
    // still fits.
    const Case cases[] = {
        {"5", 5},         {" 5 ", 5},      {"+5", 5},    {"-3", -3},   {"\t7\n", 7},
        {"", {}},         {"   ", {}},     {"abc", {}},  {"5a", {}},   {"5 5", {}},
        {"+-5", {}},      {"--5", {}},     {"+", {}},    {"2.0", {}},  {"2147483647", 2147483647},
        {"2147483648", {}}, {"-2147483648", -2147483648LL}, {"99999999999", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckControl::parseAnswer(c.text), c.value) << '"' << c.text << '"';
}

// Counts how often the node it sits on was shown.
struct ShowCounter : Component {
    // Points at the fixture's counter, which outlives this component when the scene is loaded
    // again.
    int* shown;
    explicit ShowCounter(int& counter) : shown(&counter) {}
    void onEnable() override { ++*shown; }
};

struct GateTest : testing_support::EngineTest {
    int questionShown = 0;
    CheckControl* gate = nullptr;
    SceneNode* question = nullptr;
    SceneNode* wrong = nullptr;
    Text* equation = nullptr;
    InputField* field = nullptr;

    void SetUp() override {
        world().registerScene("Gate", [this](World& w) {
            question = &w.createNode("Question");
            // Hidden before the counter is added, so building the scene is not counted as a
            // showing.
            question->setActive(false);
            question->addComponent<ShowCounter>(questionShown);
            equation = &w.createNode("equation", question).addComponent<Text>();
            field = &w.createNode("InputFieldAnswer", question).addComponent<InputField>();
            wrong = &w.createNode("Wrong");
            wrong->setActive(false);
            gate = &w.createNode("Gate").addComponent<CheckControl>();
            gate->canevasDefault = *question;
            gate->canevasFalse = *wrong;
        });
        // Registered after the gate's scene and so at build index 1, where a right answer leads.
        world().registerScene("Next", [](World& w) { w.createNode("next"); });
    }
    // Not part of SetUp, because some tests set the clock or the store first.
    void start() {
        world().loadSceneNow("Gate");
        frames(1);
    }
    void answer(const std::string& text) {
        field->setText(text);
        gate->check_answer();
    }
};

TEST_F(GateTest, ShowsTheQuestionWithEachOperandOneToFour) {
    // Over many start-up milliseconds each operand takes every value 1..4 and no other.
    std::set<int> seenA, seenB;
    // A is drawn while the scene loads and B in the first tick, so the clock is set before each.
    // The tick of 0 seconds runs the start without letting time pass.
    for (std::uint32_t ms = 0; ms < 200; ++ms) {
        device().setTickCountMs(1000 + 37 * ms);  // seeds A at creation
        world().loadSceneNow("Gate");
        device().setTickCountMs(5000 + 53 * ms);  // seeds B at start
        world().tick(0.0);
        seenA.insert(gate->A);
        seenB.insert(gate->B);
        ASSERT_TRUE(question->activeSelf());
        ASSERT_EQ(equation->text, std::to_string(gate->A) + " + " + std::to_string(gate->B) + " = ");
    }
    EXPECT_EQ(seenA, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(seenB, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(GateTest, GeneratorsMadeInTheSameMillisecondAgree) {
    device().setTickCountMs(4242);
    world().loadSceneNow("Gate");
    device().setTickCountMs(4242);  // start in the same millisecond as creation
    world().tick(0.0);
    // Equal seeds give equal first draws, so a gate created and started within one millisecond
    // asks for a double such as 3 + 3.
    EXPECT_EQ(gate->A, gate->B);
}

TEST_F(GateTest, RightAnswerIsRememberedAndLeavesForBuildIndexOne) {
    start();
    answer(std::to_string(gate->A + gate->B));
    // The fallback of -1 tells a key that was never written from a stored 0 or 1.
    EXPECT_EQ(store().getInt(keys::sumQuestionRight, -1), 1);
    frames(1);
    EXPECT_EQ(world().activeSceneName(), "Next");

    // Next start passes at once, the question never shown.
    questionShown = 0;
    // The stored 1 is still there, so this load must go straight on; the counter was reset because
    // the first start had shown the question.
    world().loadSceneNow("Gate");
    frames(1);
    EXPECT_EQ(world().activeSceneName(), "Next");
    EXPECT_EQ(questionShown, 0);
}

TEST_F(GateTest, WrongEmptyAndUnreadableAnswersShowTheWrongPanel) {
    struct Case {
        std::string typed;
        std::string fieldAfter;
    };
    start();
    const std::string wrongSum = std::to_string(gate->A + gate->B + 1);
    // The three answers share one start, as go_back restores the question after each. A wrong
    // number stays in the field, while text that is no number is cleared from it.
    for (const Case& c : {Case{wrongSum, wrongSum}, Case{"", ""}, Case{"abc", ""}}) {
        SCOPED_TRACE(c.typed);
        answer(c.typed);
        EXPECT_EQ(store().getInt(keys::sumQuestionRight, -1), 0);
        EXPECT_TRUE(wrong->activeSelf());
        EXPECT_FALSE(question->activeSelf());
        EXPECT_EQ(field->text(), c.fieldAfter);

        const std::string label = equation->text;
        gate->go_back();
        EXPECT_FALSE(wrong->activeSelf());
        EXPECT_TRUE(question->activeSelf());
        EXPECT_EQ(equation->text, label) << "the question is not drawn again";
    }
    // A frame passes before the scene is checked, because a scene change asked for by a wrong
    // answer would show up only then.
    frames(1);
    EXPECT_EQ(world().activeSceneName(), "Gate");
}

// A stored 0 does not open the gate; only a remembered right answer skips the question.
TEST_F(GateTest, StoredWrongAnswerAsksAgain) {
    store().setInt(keys::sumQuestionRight, 0);
    start();
    EXPECT_TRUE(question->activeSelf());
}

}  // namespace
