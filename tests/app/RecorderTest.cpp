// What the recorder writes reads back as the same play: every input between
// the same two ticks, values to the last bit, the final state as expectations.
#include "app/Recorder.h"
#include "app/PersonInput.h"
#include "app/Script.h"

#include "level/EnemyLeft.h"
#include "platform/kits/KitPlayer.h"
#include "platform/kits/Damage.h"
#include "platform/ads/OfflineAdScreens.h"
#include "platform/ui/ScreenSpace.h"
#include "support/TestEngine.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Feeds a recorder input and frame notices, has it write its scenario to a temporary file, and
// reads that file back through the script parser, so the tests compare parsed commands instead of
// raw file text. The recorder takes the starting store when it begins, which is why the tests that
// record fill the store first, then begin, then start the scene. What is in the store at the
// finish turns into the closing expectations. One test sends its input through the layer that also
// serves ad cards.
class RecorderTest : public testing_support::EngineTest {
protected:
    // The recorded scenario as "verb args | text" lines, comments dropped.
    std::vector<std::string> finishAndRead(app::Recorder& recorder) {
        std::string error;
        EXPECT_TRUE(recorder.finish(*engine_, error)) << error;
        std::ifstream in(file());
        auto parsed = app::parseScript(in);
        auto* commands = std::get_if<std::vector<app::ScriptCommand>>(&parsed);
        // A recording that does not parse is reported here and comes back as an empty list, so the
        // caller's comparison fails as well, without a null pointer being followed.
        if (!commands) {
            ADD_FAILURE() << "the recording does not parse: " << std::get<app::ScriptError>(parsed).message;
            return {};
        }
        std::vector<std::string> out;
        for (const auto& c : *commands) {
            std::string l;
            for (const auto& w : c.words) l += (l.empty() ? "" : " ") + w;
            // The bar marks where the words end and the text begins, so leading spaces in the text
            // stay visible. A "type" line gets its bar even when the text is empty.
            if (!c.text.empty() || c.words[0] == "type") l += " | " + c.text;
            out.push_back(l);
        }
        return out;
    }
    // The recorder and the reader both take the path from here, so they meet at the same file. A
    // test that records twice reuses it.
    std::string file() const { return (dir.path() / "play.scn").string(); }

    testing_support::TempDir dir;
};

TEST_F(RecorderTest, InputsLandBetweenTheTicksTheyCameBetween) {
    // Both keys are in the store before begin, so they appear as "set key" lines ahead of the
    // scene load. The spaces around "padded" must survive the round trip.
    store().setInt("level", 3);
    store().setString("name", " padded ");
    app::Recorder recorder(file());
    recorder.begin(*engine_, 42, 0.02, "Gate");
    startScene("Gate");

    // No frame has started yet, so this press is expected after "frames 0". The two empty frames
    // that follow are merged into one "frames 2".
    recorder.pointer(PointerPhase::Down, {640.25f, 100.1f});  // before the first tick
    recorder.frameStarting();
    recorder.frameDone();
    recorder.frameStarting();
    recorder.frameDone();
    recorder.look({0.1f, 0.0f});  // summed over a frame, in the engine's order
    recorder.look({0.2f, -1.5f});
    recorder.key(KeyCode::W, true);
    recorder.frameStarting();
    recorder.frameDone();
    recorder.typed("GateCanvas/Question/InputFieldAnswer", " 3 ");
    recorder.pointer(PointerPhase::Up, {1190.5f, 670.5f});
    recorder.frameStarting();
    recorder.frameDone();
    recorder.finger(PointerPhase::Down, 1, {215.5f, 150.0f});
    recorder.finger(PointerPhase::Move, 1, {215.5f, 230.25f});
    recorder.appEvent("background");
    recorder.finger(PointerPhase::Cancel, 1, {215.5f, 230.25f});  // its cause, the trip away, is written
    recorder.appEvent("foreground");
    recorder.frameStarting();
    recorder.frameDone();

    // The store now differs from its start in three ways: level goes from 3 to 4, score is new and
    // name is gone. A key that was there at the start and is missing at the end must be written as
    // absent.
    store().deleteAll();
    store().setInt("level", 4);
    store().setInt("score", 7);

    // Added as floats, as the look values are. The same sum in doubles would print as
    // 0.30000000000000004 and not match.
    const float lookX = 0.1f + 0.2f;
    const auto lines = finishAndRead(recorder);
    // W comes before the look although it was pressed after it, because the look is held until the
    // frame starts. The Y of "release" follows a bar because the parser returns it as text, not as
    // a word.
    const std::vector<std::string> want = {
        "seed 42",
        "frame time 0.02",
        device().networkReachable() ? "network on" : "network off",
        "set key level int | 3",
        "set key name string |  padded ",
        "load scene Gate",
        "frames 0",
        "press 640.25 100.1",
        "frames 2",
        "keydown W",
        "look " + fmt::format("{}", lookX) + " -1.5",  // the frame's sum, as the frame starts
        "frames 1",
        "type GateCanvas/Question/InputFieldAnswer |  3 ",
        "release 1190.5 | 670.5",
        "frames 1",
        "finger down 1 215.5 150",
        "finger move 1 215.5 230.25",
        "app background",
        "app foreground",
        "frames 1",
        "expect scene Gate",
        "expect key level | 4",
        "expect key score | 7",
        "expect key name | absent",
    };
    EXPECT_EQ(lines, want);
}

// The frames a recorder hears about, and the player's state as each checkpoint is due.
struct Checkpoint {
    glm::vec3 at;
    float health;
};

// With 120 frames at 0.02 seconds, checkpoints fall after frames 50 and 100 and leave a tail of
// 20. The menu run must give a single stretch of 120.
TEST_F(RecorderTest, ALevelInPlayIsCheckpointedEverySecondOfFramesAndAMenuIsNot) {
    constexpr double kFrameTime = 0.02;  // 50 frames a second
    for (const char* scene : {"GamePlay", "MainMenu"}) {
        SCOPED_TRACE(scene);
        store().setInt("level", 1);
        store().setInt("accept", 1);
        app::Recorder recorder(file());
        recorder.begin(*engine_, 1, kFrameTime, scene);
        startScene(scene);
        std::vector<Checkpoint> due;
        for (int frame = 1; frame <= 120; ++frame) {
            recorder.frameStarting();
            engine_->tick(kFrameTime);
            recorder.frameDone();
            if (frame % 50 == 0) {
                // Without an active player nothing is due, so the list stays empty in the menu.
                if (SceneNode* player = world().findByPath("Player"); player && player->activeInHierarchy()) {
                    // Read after frameDone with no tick between, so this is the state the recorder
                    // had before it at that frame.
                    due.push_back({player->position(), player->getComponent<KitPlayer>()->hitPoints});
                }
            }
            SceneNode* player = world().findByPath("Player");
            if (frame == 60 && player) dealShotDamage(*player, 7.5f);  // the second checkpoint sees it
        }
        const auto lines = finishAndRead(recorder);
        std::vector<std::string> checkpoints;
        // The frame counts are kept with the checkpoints to prove their spacing. The closing scene
        // and key expectations are dropped.
        for (const auto& l : lines)
            if (l.starts_with("expect position") || l.starts_with("expect health") || l.starts_with("expect tally") ||
                l.starts_with("frames"))
                checkpoints.push_back(l);
        std::vector<std::string> want = {"frames 0"};
        if (std::string(scene) == "GamePlay") {
            // Stops the test before due[1] is read below.
            ASSERT_EQ(due.size(), 2u);
            // One reading after the run serves both checkpoints, which holds only while the tally
            // does not change between them.
            const int kills = EnemyLeft::instance->myenemiesleft;
            for (const auto& c : due) {
                want.push_back("frames 50");
                want.push_back(fmt::format("expect position Player {} {} {}", c.at.x, c.at.y, c.at.z));
                want.push_back(fmt::format("expect health Player {}", c.health));
                want.push_back(fmt::format("expect tally {}", kills));
            }
            want.push_back("frames 20");
            // Guards the test itself: if the damage had not landed, both checkpoints would carry
            // the same health and a stale value would go unnoticed.
            EXPECT_EQ(due[1].health, due[0].health - 7.5f);
        } else {
            want.push_back("frames 120");
        }
        EXPECT_EQ(checkpoints, want);
        store().deleteAll();
    }
}

// Without begin there is no scenario to add the key to, so finish must return false and give a
// reason. finishAndRead cannot serve here, as it expects success.
TEST_F(RecorderTest, NothingIsWrittenBeforeTheFirstScene) {
    app::Recorder recorder(file());
    recorder.key(KeyCode::A, true);
    std::string error;
    EXPECT_FALSE(recorder.finish(*engine_, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

namespace {

// A finger held on an ad card keeps its number while another lands in the
// game: the recording names each finger down by a number no other finger
// down holds, or its replay refuses the second as down already.
TEST_F(RecorderTest, FingersDownAtOnceAreWrittenUnderNumbersOfTheirOwn) {
    store().setInt("accept", 1);
    app::Recorder recorder(file());
    recorder.begin(*engine_, 42, kFrame, "MainMenu");
    startScene("MainMenu");
    OfflineAdScreens& cards = OfflineAdScreens::build(world(), ads(), ScreenSpace{}.reference);
    app::PersonInput person(*engine_, &cards, ScreenSpace{}.reference);
    person.setRecorder(&recorder);
    ads().showInterstitial();
    frames(1);
    // If no card were up, the first finger would land in the game and the case under test would
    // not arise.
    ASSERT_TRUE(cards.cardShown());
    person.finger(PointerPhase::Down, {1, 10}, {1190.0f, 670.0f});
    person.key(KeyCode::Escape, true, false);  // the back button closes the card under the finger
    person.key(KeyCode::Escape, false, false);
    frames(1);
    ASSERT_FALSE(cards.cardShown());
    // The first finger is still down, so number 0 is taken and this one must get 1. The IDs passed
    // in, 10 and 11, are not what the recording shows.
    person.finger(PointerPhase::Down, {1, 11}, {640.0f, 100.0f});
    frames(1);
    person.finger(PointerPhase::Up, {1, 11}, {640.0f, 100.0f});
    person.finger(PointerPhase::Up, {1, 10}, {1190.0f, 670.0f});
    frames(1);
    std::vector<std::string> downs;
    // Cuts each line after the finger's number: the search for a space starts past "finger down ",
    // so "finger down 0 1190 670" becomes "finger down 0".
    for (const auto& l : finishAndRead(recorder))
        if (l.rfind("finger down", 0) == 0) downs.push_back(l.substr(0, l.find(' ', std::string("finger down ").size())));
    EXPECT_EQ(downs, (std::vector<std::string>{"finger down 0", "finger down 1"}));
}

}  // namespace
