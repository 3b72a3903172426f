// A scenario stopped from outside (a signal, the window closed) stops at a
// frame boundary: the commands between two frames are one frame's input, and
// the store keeps all that they wrote or none of it. The stop is asked for at
// every point the player looks, one run each, so no timing is involved.
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "platform/store/PrefsValue.h"
#include "support/TestEngine.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <variant>

using namespace engine;

namespace {

constexpr int kGroups = 6;

struct ScriptStopTest : testing_support::EngineTest {
    ScriptStopTest() {
        world().registerScene("Empty", [](World& w) { w.createNode("Nothing"); });
    }

    // Each group sets three keys that only make sense together, then runs a frame.
    static std::vector<app::ScriptCommand> script() {
        std::string text = "frames 1\n";
        for (int i = 1; i <= kGroups; ++i)
            text += fmt::format("set key last int {0}\nset key pair string p{0}\nset key third int {1}\nframes 1\n", i,
                                i * 3);
        std::istringstream in(text);
        return std::get<std::vector<app::ScriptCommand>>(app::parseScript(in));
    }

    std::map<std::string, std::string> saved() {
        std::map<std::string, std::string> out;
        const auto entries = store().savedEntries();
        EXPECT_TRUE(entries.has_value());
        if (entries)
            for (const auto& e : *entries) out[e.key] = formatValue(e.value);
        return out;
    }
};

TEST_F(ScriptStopTest, AStopAtAnyPointKeepsWhatEachFrameWroteWholeOrNotAtAll) {
    const auto commands = script();
    bool stoppedSomewhere = false;
    for (int asks = 0;; ++asks) {
        SCOPED_TRACE(fmt::format("stop at the player's check number {}", asks + 1));
        store().deleteAll();
        store().flush();
        int calls = 0;
        app::ScriptPlayer player(*engine_, kFrame, "Empty");
        const auto failure = player.play(commands, [&] { return calls++ >= asks; });
        store().flush();  // what the runner does at the end of an interrupted run
        const auto keys = saved();
        if (keys.contains("last")) {
            const std::string last = keys.at("last");
            EXPECT_EQ(keys.count("pair") ? keys.at("pair") : "absent", "p" + last);
            EXPECT_EQ(keys.count("third") ? keys.at("third") : "absent", std::to_string(std::stoi(last) * 3));
        } else {
            EXPECT_FALSE(keys.contains("pair"));
            EXPECT_FALSE(keys.contains("third"));
        }
        if (!failure) break;  // asked for too late: the script ran to its end
        ASSERT_TRUE(failure->interrupted) << failure->message;
        stoppedSomewhere = true;
    }
    EXPECT_TRUE(stoppedSomewhere);
}

}  // namespace
