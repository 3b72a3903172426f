#include "platform/render/gl/GlPrograms.h"

#include <gtest/gtest.h>

#include <optional>

using namespace engine::render::gl;

namespace {

// A phone's ES 3.x context must get the ES shaders, however high its version
// number runs: a desktop-only check ("3.3 or later") refuses ES 3.0 to 3.2.
TEST(DialectForTest, FollowsTheKindOfContextAndRefusesOnesTooOld) {
    struct Case {
        bool desktop;
        int version;
        std::optional<Dialect> expected;
    };
    const Case cases[] = {
        {true, 33, Dialect::Glsl330}, {true, 46, Dialect::Glsl330}, {true, 32, std::nullopt},
        {true, 30, std::nullopt},     {false, 30, Dialect::Es300},  {false, 32, Dialect::Es300},
        {false, 20, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dialectFor(c.desktop, c.version), c.expected)
            << (c.desktop ? "desktop " : "ES ") << c.version / 10 << "." << c.version % 10;
}

}  // namespace
