// The reference screen a window shows, and the two conversions between them.
#include "platform/ui/ScreenSpace.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(ScreenSpaceTest, AWindowShowsAReferenceScreenOfItsOwnShapeHoldingTheAuthoredOne) {
    const struct {
        glm::vec2 window;
        glm::vec2 reference;
    } cases[] = {
        {{1280, 720}, {1280, 720}},  {{2560, 1440}, {1280, 720}}, {{2400, 1080}, {1600, 720}},
        {{2340, 1080}, {1560, 720}}, {{1024, 768}, {1280, 960}},  {{720, 1280}, {1280, 2275.5555f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        const ScreenSpace s = ScreenSpace::following(c.window);
        EXPECT_NEAR(s.reference.x, c.reference.x, 0.01f);
        EXPECT_NEAR(s.reference.y, c.reference.y, 0.01f);
        // It fills the window: its corners are the window's.
        const glm::vec2 far = s.toWindow(s.reference);
        EXPECT_NEAR(far.x, c.window.x, 0.01f);
        EXPECT_NEAR(far.y, c.window.y, 0.01f);
        EXPECT_NEAR(s.toWindow({0, 0}).x, 0.0f, 0.01f);
        // A press lands on what is drawn there.
        for (glm::vec2 p : {glm::vec2(13, 29), glm::vec2(640, 360), s.reference - glm::vec2(1, 1)}) {
            const glm::vec2 back = s.toReference(s.toWindow(p));
            EXPECT_NEAR(back.x, p.x, 0.01f);
            EXPECT_NEAR(back.y, p.y, 0.01f);
        }
    }
}

}  // namespace
