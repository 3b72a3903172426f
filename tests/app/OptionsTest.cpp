// --safe-area's text.
#include "app/Options.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

TEST(OptionsTest, SafeAreaTakesFourWholeSidesOrAPresetName) {
    // An empty optional means the text is refused, which differs from "none" and "0,0,0,0": these
    // are accepted and give zero insets. Preset names are matched with their case.
    const struct {
        const char* text;
        std::optional<WindowInsets> insets;
    } cases[] = {
        {"0,0,0,0", WindowInsets{}},
        {"132,0,66,42", WindowInsets{132, 0, 66, 42}},
        {"notch", WindowInsets{132, 0, 66, 0}},
        {"none", WindowInsets{}},
        {"1,2,3", std::nullopt},
        {"1,2,3,4,5", std::nullopt},
        {"1,2,,4", std::nullopt},
        {"1,-2,3,4", std::nullopt},
        {"1.5,2,3,4", std::nullopt},
        {"1,2,3,99999", std::nullopt},
        {"Notch", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(safeAreaNamed(c.text), c.insets);
    }
}

TEST(OptionsTest, SafeAreaMustLeaveMostOfTheWindow) {
    // The sides go left and right in first and third place, top and bottom in second and fourth.
    // 320 + 320 takes 640 of 1280 across, exactly half, and is refused, as is 400 of 720 down; the
    // notch takes 132 + 66 = 198 of 2400 and passes.
    const struct {
        std::vector<std::string> args;
        std::optional<int> exit;
    } cases[] = {
        {{"--safe-area", "notch", "--size", "2400x1080"}, std::nullopt},
        {{"--safe-area", "320,0,320,0", "--size", "1280x720"}, kExitUsage},
        {{"--safe-area", "0,200,0,200", "--size", "1280x720"}, kExitUsage},
        {{"--safe-area", "left", "--size", "1280x720"}, kExitUsage},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words{"fps-game"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // These pointers lead into the strings in words, which must not change from here on.
        for (auto& w : words) argv.push_back(w.data());
        Options out;
        SCOPED_TRACE(c.args[1]);
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(parseOptions(static_cast<int>(argv.size()), argv.data(), out), c.exit);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        // No exit code means the program would go on to run, and only then is the parsed result
        // looked at.
        if (!c.exit) {
            EXPECT_EQ(out.safeArea, kNotchInsets);
        }
    }
}

}  // namespace
