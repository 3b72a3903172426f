// The frame loop every mode runs on: how many frames, the mode's input
// before each, and a stop that holds once it came.

#include "app/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what reaches it: "frame" for each frame, "input" for the mode's input.
struct RecordingHost final : app::ScriptHost {
    // Borrowed from the test and followed unchecked by frame(), so it must be set before the loop
    // runs.
    std::vector<std::string>* events = nullptr;
    void loadFirstScene(const std::string&) override {}
    void frame() override { events->push_back("frame"); }
    void mouseButton(engine::MouseButton, bool, glm::vec2) override {}
    void mouseMotion(glm::vec2, glm::vec2) override {}
    void key(engine::KeyCode, bool) override {}
    void text(const std::string&) override {}
    void touch(engine::PointerPhase, glm::vec2) override {}
    void finger(engine::PointerPhase, int, glm::vec2) override {}
    void appEvent(app::AppEvent) override {}
    void setPaced(bool) override {}
    std::optional<std::string> screenshot(const std::string&) override { return std::nullopt; }
    const engine::render::Screenshot* lastScreenshot() const override { return nullptr; }
    engine::ScreenSpace screen() const override { return {}; }
};

TEST(FrameLoopTest, RunsUntilTheLimitTheModeOrAStop) {
    struct Case {
        const char* what;
        // An empty limit lets the loop run until something else ends it, while 0 is a real limit
        // that allows no frame.
        std::optional<std::uint64_t> limit;
        int doneAfterFrames;  // -1: never
        int stopAtAsk;        // the stop answers true from this ask on; -1: never
        std::uint64_t frames;
    };
    const std::vector<Case> cases = {
        {"a frame limit", 3, -1, -1, 3},
        {"no frames asked for", 0, -1, -1, 0},
        {"the mode is done", std::nullopt, 2, -1, 2},
        {"the mode is done before the limit", 5, 1, -1, 1},
        {"a stop before the limit", 5, -1, 2, 2},
        {"a stop before the first frame", std::nullopt, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> events;
        RecordingHost host;
        host.events = &events;
        int asks = 0;
        // Asks count from 0 and there is one before each frame: with stopAtAsk 2 the answers are
        // no, no, yes, so two frames run. A negative value ends the && early and leaves the
        // counter alone.
        app::FrameLoop loop(host, [&] { return c.stopAtAsk >= 0 && asks++ >= c.stopAtAsk; });
        // Counted up by beforeFrame and read by done. With doneAfterFrames 2, done turns true at
        // the second input, yet that input's frame must still run, so the loop may ask done only
        // before the next input.
        int framesSeen = 0;
        const auto ran = loop.run({.frames = c.limit,
                                   .done = [&] { return c.doneAfterFrames >= 0 && framesSeen >= c.doneAfterFrames; },
                                   .beforeFrame = [&] {
                                       ++framesSeen;
                                       events.push_back("input");
                                   }});
        EXPECT_EQ(ran, c.frames);
        std::vector<std::string> expected;
        for (std::uint64_t i = 0; i < c.frames; ++i) {
            expected.push_back("input");
            expected.push_back("frame");
        }
        EXPECT_EQ(events, expected) << "the mode's input goes in before each frame, and only then";
    }
}

TEST(FrameLoopTest, AStopHoldsOnceItCame) {
    std::vector<std::string> events;
    RecordingHost host;
    host.events = &events;
    bool signal = false;
    app::FrameLoop loop(host, [&] { return signal; });
    // The one frame that runs, and so the single event expected at the end.
    EXPECT_TRUE(loop.frame());
    signal = true;
    EXPECT_FALSE(loop.frame());
    signal = false;  // the signal's flag is not asked again
    EXPECT_FALSE(loop.frame());
    // The stop belongs to the loop and not to one call, so a new run with its own limit of 4 also
    // plays nothing.
    EXPECT_EQ(loop.run({.frames = 4}), 0u);
    EXPECT_EQ(events, std::vector<std::string>{"frame"});
}

}  // namespace
